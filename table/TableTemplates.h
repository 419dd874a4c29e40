// Registers the card table's templates: the card widget "Table/CardItem", the card face
// styles "CardSprites/CardSprite_<n>" (the 52 faces and the backs "CardHide" and
// "CardHideVip"), the hand-type banner "Table/HandTypeCardEffect", the chip-change bubble
// "Table/ChangeChipItem", the result effects under "ResultGameEffects/" and the table
// backgrounds under "Background/". Main thread only;
// call once per engine run, before the table scene is built.
#pragma once

#include <string>
#include <vector>

namespace krvo {

inline constexpr const char* CARD_ITEM_TEMPLATE = "Table/CardItem";

// One template path per card face style, in style number order.
[[nodiscard]] std::vector<std::string> CardSpriteTemplates();

void RegisterTableTemplates();

}  // namespace krvo
