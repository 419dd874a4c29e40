/*
 * Fills one gift row; the sprite path is the folder plus the gift's id, so "rose" gives
 * "GiftInGame/rose".
 */
#include "screens/IngameGiftBoxItem.h"

#include <string>

#include "foundation/NumberFormat.h"

namespace krvo {

void IngameGiftBoxItem::SetData(const InGameGiftData::Gift& gift) {
    if (engine::Image* icon = _icon.Get()) {
        icon->SetSprite(std::string(ICON_FOLDER) + gift.giftId);
    }
    if (engine::Text* number = _numberText.Get()) {
        number->SetText(NumberFormat::N0(static_cast<int64_t>(gift.number)));
    }
}

}  // namespace krvo
