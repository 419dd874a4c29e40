/*
 * Shows a gem amount in a label and animates changes with a squash, a text swap and a stretch.
 * Before the first frame, and for the first new amount after a reset, the text changes at once.
 */
#include "ui/GemBox.h"

#include "foundation/ChipHelper.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void GemBox::UpdateData(int64_t gem) {
    if (gem == _gem) {
        return;
    }
    _gem = gem;
    UpdateText(_start && !_first);
    _first = false;
}

// Leaves _first set, so the next amount other than 0 appears without animation.
void GemBox::Reset() {
    _first = true;
    _gem = 0;
    UpdateText(false);
}

std::string GemBox::FormatText() const {
    return ChipHelper::FormatGem(_gem);
}

void GemBox::UpdateText(bool animate) {
    engine::Text* label = _gemText.Get();
    if (label == nullptr) {
        return;
    }
    engine::Transform& transform = label->GetTransform();
    // The resting scale is read once, before a tween can alter it, and restored on each update.
    if (!_init) {
        _scale = transform.LocalScale();
        _init = true;
    }
    transform.SetLocalScale(_scale);
    engine::Tweens::Kill(engine::TweenTarget::Of(transform).Key());
    if (!animate) {
        label->SetText(FormatText());
        return;
    }
    // The label may live on another object than the box: check both before the swap.
    engine::Ref<GemBox> self(this);
    engine::Ref<engine::Text> target(label);
    engine::Tweens::Scale(transform, {_scale.x, 0, _scale.z}, SQUASH_TIME)
        .OnComplete([self, target] {
            if (self && target) {
                // Reads the amount at the moment of the swap, when the label is flat.
                target->SetText(self->FormatText());
            }
        });
    // Waits out the squash, so the whole change takes twice SQUASH_TIME.
    engine::Tweens::Scale(transform, _scale, SQUASH_TIME).SetDelay(SQUASH_TIME);
}

void GemBox::OnFirstFrame() {
    _start = true;
    UpdateText(false);
}

}  // namespace krvo
