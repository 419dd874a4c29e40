/*
 * Runs a bubble's whole life on engine tweens: Play queues the growth, the turn back and a delayed
 * shrink at once, and the end of the shrink destroys the object.
 */
#include "table/InGameChatItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void InGameChatItem::SetText(const std::string& markup) {
    if (engine::RichText* text = _text.Get()) {
        text->SetText(markup);
    }
}

std::string InGameChatItem::ShownText() const {
    const engine::RichText* text = _text.Get();
    return text != nullptr ? text->DisplayedText() : std::string();
}

void InGameChatItem::Play() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0, 0, 1});
    transform.SetLocalEulerAngles({0, 0, START_DEGREES});
    engine::Tweens::Scale(transform, engine::Vector3{1, 1, 1}, GROW_SECONDS);
    engine::Tweens::LocalRotate(transform, {0, 0, 0}, TURN_SECONDS).SetEase(engine::Ease::OutBack);
    // The callback runs about 4.3 s later (4.0 s of delay, 0.3 s of shrinking), so it asks again
    // whether the bubble still exists.
    const engine::Ref<InGameChatItem> self(this);
    engine::Tweens::Scale(transform, engine::Vector3{0, 0, 1}, GROW_SECONDS)
        .SetDelay(LIFE_SECONDS)
        .OnComplete([self] {
            if (InGameChatItem* alive = self.Get()) {
                engine::Destroy(alive->Object());
            }
        });
}

// Ends the tweens still pending when a bubble goes early, so none writes to its transform
// afterwards.
void InGameChatItem::OnDestroy() {
    engine::Tweens::Kill(dynamic_cast<const void*>(&GetTransform()));
}

}  // namespace krvo
