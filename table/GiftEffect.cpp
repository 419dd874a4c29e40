/*
 * Animates one gift with tweens and a delayed callback, from growing in to landing on its anchor,
 * and later shrinks and destroys it. The callbacks hold a Ref and check it together with the
 * anchor and _disposed, because any of these may have changed while they waited.
 */
#include "table/GiftEffect.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void GiftEffect::Show(engine::Transform& anchor, float delay) {
    parent = &anchor;
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(transform, engine::Vector3{1, 1, 1}, GROW_SECONDS).SetDelay(delay);
    const engine::Ref<GiftEffect> self(this);
    EngineUtils::RunDelay(
        *this,
        [self] {
            GiftEffect* gift = self.Get();
            engine::Transform* to = gift != nullptr ? gift->parent.Get() : nullptr;
            if (gift == nullptr || to == nullptr || gift->_disposed) {
                return;
            }
            engine::Transform& moving = gift->GetTransform();
            moving.SetLocalScale({1, 1, 1});
            engine::Sequence& pulse = engine::Tweens::CreateSequence();
            pulse.Append(engine::Tweens::Scale(moving, PULSE_SCALE, PULSE_SECONDS))
                .Append(engine::Tweens::Scale(moving, 1.0f, PULSE_SECONDS));
            // The sign of the height varies too: a draw of -0.5 gives -50, and 0.5 gives 50.
            const float height = engine::Random::Range(-1.0f, 1.0f) * WORLD_UNIT;
            engine::Tweens::Jump(moving, to->Position(), height, 1, JUMP_SECONDS)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self] {
                    GiftEffect* landed = self.Get();
                    engine::Transform* anchor = landed != nullptr ? landed->parent.Get() : nullptr;
                    // If the anchor went away during the flight, the gift keeps its present
                    // parent.
                    if (landed != nullptr && anchor != nullptr && !landed->_disposed) {
                        landed->Object().SetParent(&anchor->Object());
                    }
                });
        },
        delay + GROW_SECONDS);
}

void GiftEffect::ShowInstantly(engine::Transform& anchor) {
    parent = &anchor;
    Object().SetParent(&anchor.Object(), false);
    EngineUtils::ResetTransform(GetTransform());
}

void GiftEffect::Dispose() {
    if (_disposed) {
        return;
    }
    // Set before the shrink starts, so that a delayed jump or a landing still pending returns
    // without touching the gift.
    _disposed = true;
    engine::Transform& transform = GetTransform();
    // The cast yields the address of the complete object, the same key OnDestroy uses. Killing
    // first keeps an unfinished grow or jump from competing with the shrink, which ends 0.5 + 0.5
    // = 1 second after this call.
    engine::Tweens::Kill(dynamic_cast<const void*>(&transform));
    const engine::Ref<GiftEffect> self(this);
    engine::Tweens::Scale(transform, engine::Vector3{0, 0, 1}, DISPOSE_SECONDS)
        .SetDelay(DISPOSE_DELAY)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (GiftEffect* gift = self.Get()) {
                engine::Destroy(gift->Object());
            }
        });
}

// The tweens point at this transform, so they must end before it is gone.
void GiftEffect::OnDestroy() {
    engine::Tweens::Kill(dynamic_cast<const void*>(&GetTransform()));
}

}  // namespace krvo
