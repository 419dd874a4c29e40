// Registers the templates of the options hub and the reward popups under "Popups/" + class
// name: OptionPopup, CardStylePopup, GiftCodePopup, GiftClaimPopup, KRVO_RatingPopup,
// KRVO_ReviewPopup, the check-in calendar NewDailyBonusPopup with one item per day, and the
// single-bonus notices GetBonusPopup, DailyBonusPopup and FirstBonusPopup; also the reward row
// "Templates/GiftItem" and the reward pictures "Items/CHIP" and "Items/GEM" when none are
// registered. Laid out for the 1280x720 canvas, every widget named. Main thread only; call once per
// engine run.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "screens/GiftItemBox.h"

namespace krvo {

void RegisterRewardPopupTemplates();

namespace popup_template {

// The calendar's day count when the configuration holds the default table.
inline constexpr int DAILY_ITEMS = 7;
inline constexpr const char* GIFT_ITEM = "Templates/GiftItem";

// A "name" child holding a GiftItemBox whose rows are laid out left to right.
GiftItemBox& AddGiftItemBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size);

}  // namespace popup_template
}  // namespace krvo
