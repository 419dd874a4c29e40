// The scene "Home": the top bar (avatar, name, level, the chip and gem counters rewards fly
// to, the rewarded-ads badge "RewardAdsBox", options), the game-menu carousel with its entries and
// backgrounds, the home buttons, the bottom bar, the connection badge and the news ticker,
// laid out for the 1280x720 landscape canvas with every widget named. Main thread only.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

// Once per engine run, before home opens: the menu's background templates.
void RegisterHomeTemplates();
void BuildHomeScreen(engine::SceneObject& root);

}  // namespace krvo
