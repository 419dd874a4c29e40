/*
 * Shows a chip amount in a label and animates changes by squashing the label flat, swapping the
 * text and stretching it back. Amounts set before the first frame, and the first new one after a
 * reset, appear at once.
 */
#include "ui/ChipBox.h"

#include "foundation/ChipHelper.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void ChipBox::UpdateData(int64_t chip) {
    // An equal amount returns before _first is cleared: after Reset, UpdateData(0) changes nothing
    // and the next other amount still appears without animation.
    if (chip == _chip) {
        return;
    }
    _chip = chip;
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
    engine::Text* label = _chipText.Get();
    if (label == nullptr) {
        return;
    }
    engine::Transform& transform = label->GetTransform();
    if (!_init) {
        // Taken once, before any squash, since a later reading could catch the label half flat.
        _scale = transform.LocalScale();
        _init = true;
    }
    transform.SetLocalScale(_scale);
    // Stops a squash still running from an earlier change, which would fight the new one over the
    // scale.
    engine::Tweens::Kill(engine::TweenTarget::Of(transform).Key());
    if (!animate) {
        label->SetText(FormatText());
        return;
    }
    // The label may live on another object than the box: check both before the swap.
    engine::Ref<ChipBox> self(this);
    engine::Ref<engine::Text> target(label);
    engine::Tweens::Scale(transform, {_scale.x, 0, _scale.z}, SQUASH_TIME)
        .OnComplete([self, target] {
            if (self && target) {
                // Formats the amount held at this moment, not the one that started the tween.
                target->SetText(self->FormatText());
            }
        });
    // Both tweens start now; the delay makes the stretch begin when the squash ends.
    engine::Tweens::Scale(transform, _scale, SQUASH_TIME).SetDelay(SQUASH_TIME);
}

void ChipBox::OnFirstFrame() {
    _start = true;
    UpdateText(false);
}

}  // namespace krvo
