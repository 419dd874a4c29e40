/*
 * Tracks how many rewarded ads are left in the current cycle and when the next cycle may begin,
 * both loaded from storage on awake. A claim runs in steps: show the ad, ask RewardService for the
 * reward, and only after its reply lower the count and raise HasRewardHander. The claim that
 * brings the count to zero sets the next refill time, and a once-a-second loop restores the count
 * when that time has passed.
 */
#include "backend/RewardManager.h"

#include "foundation/DateTimeHelper.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Clock.h"

namespace krvo {

void RewardManager::OnAwake() {
    // With nothing stored the time lies five seconds ahead. It matters only while NumberReward is
    // zero, because RefillLoop ignores it otherwise.
    _nextTimeMs = StorageManager::LoadLong(NEXT_TIME_KEY, engine::Clock::NowUtcMs() + 5000);
    NumberReward = StorageManager::LoadInt(NUMBER_REWARD_KEY, NUMBER_MAX_REWARD);
}

void RewardManager::OnFirstFrame() {
    StartRoutine(RefillLoop());
}

// Both conditions must hold, so a past time alone never tops up a partly used cycle: with 2 ads
// left nothing happens until both are claimed and the new wait is over.
engine::Routine RewardManager::RefillLoop() {
    for (;;) {
        co_await engine::Wait::Seconds(1);
        // The refilled count is not stored: the stored 0 and past time refill at the next start.
        if (NumberReward <= 0 && engine::Clock::NowUtcMs() >= _nextTimeMs) {
            NumberReward = NUMBER_MAX_REWARD;
            HasRewardHander.Raise();
        }
    }
}

// Whole seconds, with the fraction cut toward zero: 1999 ms left gives 1. Once the time has passed
// the result turns negative, for example -3 after three seconds, so callers that display it must
// handle that.
int32_t RewardManager::GetRemainTimeSeconds() const {
    return static_cast<int32_t>((_nextTimeMs - engine::Clock::NowUtcMs()) / 1000);
}

// True when at least this many ads of the cycle are used. With NumberReward at 3, two are used, so
// 1 and 2 give true and 3 gives false.
bool RewardManager::IsClaimed(int32_t times) const {
    return NUMBER_MAX_REWARD - NumberReward >= times;
}

DateTime RewardManager::NextTime() const {
    return DateTimeHelper::FromMillisecondsLocal(_nextTimeMs);
}

// Starts the wait from now and stores it at once, so a restart during the wait keeps the same end
// time.
void RewardManager::NextAds() {
    _nextTimeMs = engine::Clock::NowUtcMs() + NEXT_TIME;
    StorageManager::Save(NEXT_TIME_KEY, _nextTimeMs);
}

void RewardManager::ClaimRewardAds(
    std::function<void(const RewardService::RewardPackage&)> callback,
    std::function<void(const std::string&)> errorCallback) {
    auto fail = [errorCallback](const std::string& code) {
        if (errorCallback)
            errorCallback(code);
    };
    if (NumberReward <= 0 || !ShowRewarded) {
        fail(ERROR_REWARD_ADS);
        return;
    }
    // The ad and the backend answer later, when this component may be gone, so the lambdas hold a
    // Ref and test it before touching any member.
    engine::Ref<RewardManager> self(this);
    ShowRewarded([self, callback, fail](bool watched) {
        RewardManager* manager = self.Get();
        if (!manager)
            return;
        if (!watched) {
            fail(ERROR_REWARD_ADS);
            return;
        }
        // The number sent counts from 1: with 5 ads left it is 5 + 1 - 5 = 1, and with 1 left it
        // is 5.
        RewardService::Instance().ClaimRewardChip(
            RewardManager::NUMBER_MAX_REWARD + 1 - manager->NumberReward,
            [self, callback](const RewardService::RewardPackage& package) {
                RewardManager* live = self.Get();
                if (live) {
                    // The count drops only on a successful reply, so an unwatched ad or a failed
                    // claim costs nothing. It is stored and announced before the callback runs,
                    // which therefore sees the new count.
                    live->NumberReward -= 1;
                    StorageManager::Save(NUMBER_REWARD_KEY, live->NumberReward);
                    if (live->NumberReward <= 0)
                        live->NextAds();
                    live->HasRewardHander.Raise();
                }
                // The caller still gets the package when the manager no longer exists, as the
                // reward has been answered by then.
                if (callback)
                    callback(package);
            },
            fail);
    });
}

}  // namespace krvo
