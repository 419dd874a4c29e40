// The app model taken over from the project template: launch counter and the rating,
// tutorial, notification and share switches, each kept in the preference store. Main thread
// only. `Instance()` owns the one model, made on first use; the constructor loads and counts
// the launch (tests build their own).
#pragma once

#include <cstdint>

namespace krvo {

class Model {
public:
    static constexpr float TIME_TO_SHOW_ADS = 10.0f;
    static constexpr int PLAY_TIME_TO_SHOW_ADS = 30;
    static constexpr int TIME_TO_SHOW_RATE = 3;
    static constexpr const char* ALLOW_SHOW_RATE_KEY = "Model_Allow_Show_Rate";
    static constexpr const char* ALLOW_TUTORIAL_KEY = "Model_Allow_Show_Tutorial";
    static constexpr const char* IS_NOTIFICATION_KEY = "Model_IsNotification";
    static constexpr const char* NUMBER_PLAY_TIME_KEY = "Model_NumberPlayTime";
    static constexpr const char* SHARE_KEY = "Model_Share";

    Model();
    virtual ~Model() = default;
    static Model& Instance();

    // True once, from the third launch on, while the question may still be asked.
    bool IsShowRate();
    // False for an interstitial checked less than TIME_TO_SHOW_ADS seconds of game time after
    // the previous check; every check moves the reference time.
    bool IsShowAds(bool interstitial);
    void SetShowTutorial();
    void SetNotification(bool value);
    void SetShare();
    virtual void PushNotification();
    virtual void ClearNotification() {}
    void Init() {}

    bool AllowShowRate = true;
    bool AllowShowTutorial = true;
    bool IsNotification = true;
    int32_t NumberPlayTime = 0;
    bool AllowShare = true;
    // Engine time in seconds of the last ad check, shared with the interstitial ad gate.
    double _timeShowAds = 0;
};

}  // namespace krvo
