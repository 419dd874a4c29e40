/*
 * Each redraw goes through UpdateText, which hands the squash helper a formatter for the current
 * amount rather than a finished string.
 */
#include "ui/boxes/GemBox.h"

#include "foundation/ChipHelper.h"

namespace krvo {

void GemBox::UpdateData(int64_t gem) {
    // A first value of 0 equals the initial amount and returns here, leaving _first set for the
    // next one.
    if (gem == _gem) {
        return;
    }
    _gem = gem;
    UpdateText(_start && !_first);
    _first = false;
}

void GemBox::Reset() {
    _first = true;
    _gem = 0;
    UpdateText(false);
}

std::string GemBox::FormatText() const {
    return ChipHelper::FormatGem(_gem);
}

void GemBox::UpdateText(bool animate) {
    _squash.Show(
        *this, _gemText.Get(), [this] { return FormatText(); }, animate, SQUASH_TIME);
}

void GemBox::OnFirstFrame() {
    _start = true;
    UpdateText(false);
}

}  // namespace krvo
