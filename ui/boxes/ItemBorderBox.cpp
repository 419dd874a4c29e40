/*
 * Passes the border id to the border box if there is one.
 */
#include "ui/boxes/ItemBorderBox.h"

namespace krvo {

void ItemBorderBox::SetData(const std::string& borderId) {
    if (BorderBox* borderBox = _borderBox.Get()) {
        borderBox->UpdateData(borderId);
    }
}

}  // namespace krvo
