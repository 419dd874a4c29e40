/*
 * Swaps a label's text between two scale tweens: one flattens it and sets the text on completion,
 * the other waits that long and restores the scale. With a duration of 0.2 the text changes at 0.2
 * and the label is full again at 0.4.
 */
#include "ui/text/SquashText.h"

#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void SquashText::Show(engine::Component& owner, engine::Text* label,
                      std::function<std::string()> text, bool animate, float duration) {
    if (label == nullptr) {
        return;
    }
    engine::Transform& transform = label->GetTransform();
    // Read only once, as a later call may come in mid-squash, when the current scale is not the
    // rest scale.
    if (!_init) {
        _scale = transform.LocalScale();
        _init = true;
    }
    transform.SetLocalScale(_scale);
    engine::Tweens::Kill(engine::TweenTarget::Of(transform).Key());
    if (!animate) {
        label->SetText(text());
        return;
    }
    // The label may live on another object than the owner: check both before the swap.
    engine::Ref<engine::Component> self(&owner);
    engine::Ref<engine::Text> target(label);
    engine::Tweens::Scale(transform, {_scale.x, 0, _scale.z}, duration)
        .OnComplete([self, target, text = std::move(text)] {
            if (self && target) {
                target->SetText(text());
            }
        });
    engine::Tweens::Scale(transform, _scale, duration).SetDelay(duration);
}

}  // namespace krvo
