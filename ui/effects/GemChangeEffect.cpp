/*
 * Passes the amount to the gem box, or does nothing without one.
 */
#include "ui/effects/GemChangeEffect.h"

namespace krvo {

void GemChangeEffect::SetData(int64_t gem) {
    if (GemBox* box = _gemBox.Get()) {
        box->UpdateData(gem);
    }
}

}  // namespace krvo
