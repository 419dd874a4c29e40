/*
 * Plays one flying item as tweens queued up front in Move: pop in and scatter together, then jump
 * to the target, then fade out and destroy the object. The stages are chained by delays alone,
 * using the timings of ReceiveChipItemEffect, so changing one of those shifts the later stages
 * here too.
 */
#include "ui/effects/ExperienceItemEffect.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/effects/ReceiveChipItemEffect.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

void ExperienceItemEffect::Move(engine::Vector3 from, engine::Vector3 to, float delay) {
    using Timing = ReceiveChipItemEffect;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(from);
    transform.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(transform, 1.0f, Timing::POP_SECONDS).SetDelay(delay);
    // Integer arguments give whole-unit scatter offsets.
    const auto dx = static_cast<float>(engine::Random::Range(-2, 2));
    const auto dy = static_cast<float>(engine::Random::Range(-2, 2));
    engine::Tweens::Move(transform, from + engine::Vector3{dx, dy, 0}, Timing::SCATTER_SECONDS)
        .SetDelay(delay);
    const float height = engine::Random::Range(-1.0f, 1.0f);
    engine::Tweens::Jump(transform, to, height, 1, Timing::JUMP_SECONDS)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(delay + Timing::SCATTER_SECONDS)
        .OnStart([&transform] {
            // Forces full size at take-off, whatever the pop tween has reached.
            transform.SetLocalScale({1, 1, 1});
            UiSoundCall::PlayGameSound(UiSoundCall::EXPERIENCE, 0.0f, false);
        });
    const float end = delay + Timing::SCATTER_SECONDS + Timing::JUMP_SECONDS;
    engine::Ref<engine::SceneObject> object(&Object());
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Fade(*image, 0.0f, Timing::FADE_SECONDS).SetDelay(end).OnComplete([object] {
            if (object) {
                engine::Destroy(*object);
            }
        });
    } else {
        // With no image to fade, the object is destroyed at the moment the fade would have ended.
        engine::Destroy(Object(), end + Timing::FADE_SECONDS);
    }
}

void ExperienceItemEffect::OnDestroy() {
    // The jump's start callback holds the transform by reference, so its tweens must not outlive
    // the object.
    engine::Tweens::Kill(engine::TweenTarget::Of(GetTransform()).Key());
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
    }
}

}  // namespace krvo
