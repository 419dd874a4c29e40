/*
 * Tints the background by the sign of the change, zero counting as a gain, then passes the amount
 * to the chip box.
 */
#include "table/ChangeChipItem.h"

namespace krvo {

void ChangeChipItem::Show(int64_t chipChange) {
    if (engine::Image* background = _background.Get()) {
        background->SetColor(chipChange < 0 ? _minusColor : _addColor);
    }
    if (ChipBox* box = _chipBox.Get()) {
        box->UpdateData(chipChange);
    }
}

}  // namespace krvo
