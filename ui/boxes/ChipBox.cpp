/*
 * Holds a chip amount and decides whether a change is animated, while SquashText does the drawing.
 * UpdateData, Reset and the first frame all end in UpdateText.
 */
#include "ui/boxes/ChipBox.h"

#include "foundation/ChipHelper.h"

namespace krvo {

void ChipBox::UpdateData(int64_t chip) {
    // Zero on a fresh box equals the stored amount and returns here, so _first stays set and the
    // next different amount still appears without animation.
    if (chip == _chip) {
        return;
    }
    _chip = chip;
    // Animates only when the first frame has passed and an earlier amount was shown.
    UpdateText(_start && !_first);
    _first = false;
}

void ChipBox::Reset() {
    _first = true;
    _chip = 0;
    UpdateText(false);
}

void ChipBox::SetColor(engine::Color color) {
    if (engine::Text* label = _chipText.Get()) {
        label->SetColor(color);
    }
}

std::string ChipBox::FormatText() const {
    if (_isFull) {
        return ChipHelper::FormatFullChip(_chip);
    }
    if (_isSmall) {
        return ChipHelper::FormatChip3(_chip);
    }
    return ChipHelper::FormatChip(_chip);
}

void ChipBox::UpdateText(bool animate) {
    _squash.Show(
        *this, _chipText.Get(), [this] { return FormatText(); }, animate, SQUASH_TIME);
}

void ChipBox::OnFirstFrame() {
    _start = true;
    UpdateText(false);
}

}  // namespace krvo
