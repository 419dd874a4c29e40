/*
 * Keeps a few switches and a launch count in memory, loaded from the preference store by the
 * constructor. Methods that change a switch write it back at once, so the next launch sees it.
 */
#include "foundation/Model.h"

#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/Time.h"

namespace krvo {

Model::Model() {
    AllowShowRate = StorageManager::LoadBool(ALLOW_SHOW_RATE_KEY, true);
    AllowShowTutorial = StorageManager::LoadBool(ALLOW_TUTORIAL_KEY, true);
    IsNotification = StorageManager::LoadBool(IS_NOTIFICATION_KEY, true);
    AllowShare = StorageManager::LoadBool(SHARE_KEY, true);
    // The stored count covers earlier launches, so an empty store gives 0 + 1 = 1.
    NumberPlayTime = StorageManager::LoadInt(NUMBER_PLAY_TIME_KEY, 0) + 1;
    StorageManager::Save(NUMBER_PLAY_TIME_KEY, NumberPlayTime);
}

Model& Model::Instance() {
    static engine::RunLocal<Model> instance;
    return instance.Get();
}

bool Model::IsShowRate() {
    // Launches 1 and 2 return false; from 3 on, the first call returns true and clears the stored
    // switch.
    if (AllowShowRate && NumberPlayTime >= TIME_TO_SHOW_RATE) {
        AllowShowRate = false;
        StorageManager::Save(ALLOW_SHOW_RATE_KEY, false);
        return true;
    }
    return false;
}

bool Model::IsShowAds(bool interstitial) {
    double now = engine::Time::GameTime();
    // Starting from 0, interstitial checks at 12, 20 and 31 seconds give true, false (8 s) and
    // true (11 s).
    double previous = _timeShowAds;
    _timeShowAds = now;
    return now - previous >= TIME_TO_SHOW_ADS || !interstitial;
}

void Model::SetShowTutorial() {
    if (AllowShowTutorial) {
        AllowShowTutorial = false;
        StorageManager::Save(ALLOW_TUTORIAL_KEY, false);
    }
}

void Model::SetNotification(bool value) {
    IsNotification = value;
    StorageManager::Save(IS_NOTIFICATION_KEY, value);
}

void Model::SetShare() {
    AllowShare = false;
    StorageManager::Save(SHARE_KEY, false);
}

void Model::PushNotification() {
    ClearNotification();
}

}  // namespace krvo
