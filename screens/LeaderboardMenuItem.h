// The home carousel's entry of the leaderboards: selecting it opens its scene, online or not. Main
// thread only; the scene owns it.
#pragma once

#include "foundation/AppControl.h"
#include "foundation/SceneConfig.h"
#include "screens/CenterItem.h"

namespace krvo {

class LeaderboardMenuItem : public CenterItem {
public:
    void OnSelect() override {
        if (AppControl* control = AppControl::Current())
            control->GotoScene(SceneConfig::LEADERBOARD);
    }
};

}  // namespace krvo
