// The rewarded-ad cycle on this device: five ads, then a ten-minute wait, kept in the key/value
// store across runs; shows the ad and asks the backend for the reward. One component placed
// with the app (SingletonTemplate), kept across scenes. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/RewardService.h"
#include "foundation/DateTime.h"
#include "foundation/SingletonTemplate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace krvo {

class RewardManager : public SingletonTemplate<RewardManager> {
public:
    static constexpr const char* NUMBER_REWARD_KEY = "RewardNumber";
    static constexpr const char* NEXT_TIME_KEY = "RewardNextTime";
    static constexpr int32_t NUMBER_MAX_REWARD = 5;
    static constexpr int64_t NEXT_TIME = 600000;
    static constexpr const char* ERROR_REWARD_ADS = "MESSAGE_POPUP_CONTENT_ERROR_REWARD_ADS";

    // Shows a rewarded ad and answers whether it was watched to the end; the app's start
    // sets it to the ad controller's rewarded video. Unset: no ad can be shown.
    using ShowRewardedAd = std::function<void(std::function<void(bool)>)>;
    ShowRewardedAd ShowRewarded;

    int32_t NumberReward = NUMBER_MAX_REWARD;
    engine::Event<> HasRewardHander;

    [[nodiscard]] bool HasReward() const { return NumberReward > 0; }
    [[nodiscard]] int32_t GetRemainTimeSeconds() const;
    [[nodiscard]] bool IsClaimed(int32_t times) const;
    [[nodiscard]] DateTime NextTime() const;
    void NextAds();
    void ClaimRewardAds(std::function<void(const RewardService::RewardPackage&)> callback,
                        std::function<void(const std::string&)> errorCallback);

protected:
    void OnAwake() override;
    void OnFirstFrame() override;

private:
    engine::Routine RefillLoop();

    int64_t _nextTimeMs = 0;  // the next refill, milliseconds since the Unix epoch
};

}  // namespace krvo
