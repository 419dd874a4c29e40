/*
 * Emits rising particles from one endless routine. Enabling restarts the routine, which alternates
 * between waiting and making one copy of the base object.
 */
#include "ui/effects/ParticleFlyUp.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void ParticleFlyUp::OnEnable() {
    // A routine outlives a mere disable of the component: never run two emitters.
    StopRoutine(_emitter);
    _emitter = StartRoutine(Emit());
}

engine::Routine ParticleFlyUp::Emit() {
    while (true) {
        // The wait comes first, so nothing appears at once on enabling; a changed _time counts
        // from the next wait.
        co_await engine::Wait::Seconds(_time);
        AddParticle();
    }
}

void ParticleFlyUp::AddParticle() {
    const engine::SceneObject* base = _baseObject.Get();
    if (base == nullptr) {
        return;
    }
    engine::SceneObject& particle = EngineUtils::Clone(*base, &Object(), false);
    engine::Transform& transform = particle.GetTransform();
    transform.SetLocalScale({1, 1, 1});
    const float x = engine::Random::Range(-_offsizeX, _offsizeX);
    const float y = engine::Random::Range(-_offsizeY, _offsizeY);
    transform.SetLocalPosition({x, y, 1});
    // x is kept, so the path is vertical. The end height is shared, so with the defaults a
    // particle starting at y -50 covers 150 in the second and one at 50 covers 50.
    engine::Tweens::LocalMove(transform, {x, _height, 1}, 1.0f);
    engine::Tweens::Scale(transform, 0.0f, 0.5f).SetDelay(0.6f);
    engine::Destroy(particle, 1.5);
}

}  // namespace krvo
