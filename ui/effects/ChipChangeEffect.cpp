/*
 * Passes the amount to the chip box, if there is one.
 */
#include "ui/effects/ChipChangeEffect.h"

namespace krvo {

void ChipChangeEffect::SetData(int64_t chip) {
    if (ChipBox* box = _chipBox.Get()) {
        box->UpdateData(chip);
    }
}

}  // namespace krvo
