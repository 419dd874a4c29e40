/*
 * Queues a reward icon's whole flight as overlapping tweens in a single Move call, so no later
 * call has to drive it. The last step destroys the icon's object, and OnDestroy stops the tweens
 * if the object goes sooner.
 */
#include "ui/effects/ReceiveChipItemEffect.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void ReceiveChipItemEffect::Move(engine::Vector3 from, engine::Vector3 to, float delay) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(from);
    transform.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(transform, 1.0f, POP_SECONDS).SetDelay(delay);
    const auto dx = static_cast<float>(engine::Random::Range(-100, 100));
    const auto dy = static_cast<float>(engine::Random::Range(-100, 100));
    // Runs alongside the pop. The target is built on the local position that results from
    // SetPosition above, so the start point must be set first.
    engine::Tweens::LocalMove(transform, transform.LocalPosition() + engine::Vector3{dx, dy, 0},
                              SCATTER_SECONDS)
        .SetDelay(delay);
    const float height = engine::Random::Range(-1.0f, 1.0f);
    engine::Tweens::Jump(transform, to, height, 1, JUMP_SECONDS)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(delay + SCATTER_SECONDS)
        .OnStart([&transform] {
            transform.SetLocalScale({1, 1, 1});
            UiSoundCall::PlayGameSound(UiSoundCall::CHIP, 0.0f, false);
        });
    engine::Image* image = _image.Get();
    // The callback holds a Ref, not a plain pointer, so it can tell when the object is already
    // gone.
    engine::Ref<engine::SceneObject> object(&Object());
    auto destroy = [object] {
        if (object) {
            engine::Destroy(*object);
        }
    };
    if (image != nullptr) {
        engine::Tweens::Fade(*image, 0.0f, FADE_SECONDS)
            .SetDelay(delay + SCATTER_SECONDS + JUMP_SECONDS)
            .OnComplete(destroy);
    } else {
        // With no fade to end on, a timer gives the same lifetime: 0.5 + 1 + 0.5 = 2 s past the
        // delay.
        engine::Destroy(Object(), delay + SCATTER_SECONDS + JUMP_SECONDS + FADE_SECONDS);
    }
}

void ReceiveChipItemEffect::OnDestroy() {
    // The jump's start callback holds the transform by reference, so it must not outlive it.
    engine::Tweens::Kill(engine::TweenTarget::Of(GetTransform()).Key());
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
    }
}

}  // namespace krvo
