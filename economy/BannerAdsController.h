// Decides where the banner goes: on every scene change of the scene loader, every change of the
// popup stack and every return from the background. Home with no popup shows it at the bottom;
// the options, mini-profile and border-detail popups at the bottom left; anything else hides
// it. The app controller's gate (set by the app layer) has the last word. First copy wins, kept
// across scenes. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "economy/AdsController.h"
#include "foundation/SingletonTemplateBaseView.h"

namespace krvo {

class BannerAdsController : public SingletonTemplateBaseView<BannerAdsController> {
public:
    static constexpr std::string_view HOME_SCENE = "Home";
    static constexpr std::string_view LEFT_BOTTOM_POPUPS[] = {"OptionPopup", "MiniProfilePopup",
                                                              "BorderDetailPopup"};

    // The app controller's banner calls: whether the web services are up, the gated show (it
    // passes on only what its rules allow) and the hide.
    struct Gate {
        std::function<bool()> isInitService;
        std::function<void(AdsController::Position)> showBanner;
        std::function<void()> hideBanner;
    };
    static void SetGate(Gate gate);

    void UpdateBanner(const std::string& sceneName);

protected:
    void OnAddEvent() override;
    void OnApplicationPause(bool paused) override;

private:
    void UpdateForCurrentScene();

    static inline Gate _gate;
};

}  // namespace krvo
