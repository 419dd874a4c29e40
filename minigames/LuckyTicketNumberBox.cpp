/*
 * Turns a number into label text; without a label the call does nothing.
 */
#include "minigames/LuckyTicketNumberBox.h"

#include <string>

namespace krvo {

void LuckyTicketNumberBox::SetData(int32_t number) {
    if (engine::Text* text = _numberText.Get())
        text->SetText((_useZeroNumber ? "0" : "") + std::to_string(number));
}

}  // namespace krvo
