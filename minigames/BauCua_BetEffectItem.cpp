/*
 * Runs a token's life as a chain of tweens and delayed calls. Move puts the token on the seat and,
 * once the drift is over, hands it to Fly, which jumps it to the face and reparents it on landing.
 * Dispose ends it on a separate timer. Since these steps run after a wait, the callbacks test
 * their engine::Ref before using a target or token that may be gone by then.
 */
#include "minigames/BauCua_BetEffectItem.h"

#include "foundation/EngineUtils.h"
#include "foundation/KRVO_GameSound.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void BauCua_BetEffectItem::Move(engine::Transform& from, engine::Transform& to, float delay) {
    engine::Transform& self = Object().GetTransform();
    Object().SetParent(&from.Object(), false);
    self.SetLocalPosition({0, 0, 0});
    // Zero width and height keep the token unseen through the delay, until the grow tween starts.
    self.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(self, 1.0f, GROW_TIME).SetDelay(delay);
    const engine::Vector3 drift{static_cast<float>(engine::Random::Range(-100, 100)),
                                static_cast<float>(engine::Random::Range(-100, 100)), 0};
    engine::Tweens::LocalMove(self, drift, DRIFT_TIME).SetDelay(delay);
    engine::Ref<engine::Transform> target(&to);
    // With a delay of 0.2 the token grows from 0.2 to 0.4, drifts until 0.7, then flies and lands
    // at 1.3 seconds. If the target is gone at 0.7, the token stays where it drifted.
    EngineUtils::RunDelay(
        *this,
        [this, target] {
            if (engine::Transform* live = target.Get()) {
                Fly(*live);
            }
        },
        delay + DRIFT_TIME);
}

void BauCua_BetEffectItem::Fly(engine::Transform& to) {
    engine::Transform& self = Object().GetTransform();
    self.SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(self, 0.5f, FLY_TIME);
    engine::Tweens::LocalRotate(self, {0, 0, static_cast<float>(engine::Random::Range(-10, 10))},
                                FLY_TIME);
    KRVO_GameSound::Chip();
    // The end is a point up to 1 unit off the target on each axis, so tokens on one face spread
    // out instead of stacking.
    const engine::Vector3 end =
        to.Position() +
        engine::Vector3{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0};
    engine::Ref<engine::Transform> target(&to);
    engine::Ref<BauCua_BetEffectItem> token(this);
    engine::Tweens::Jump(self, end, engine::Random::Range(-1.0f, 1.0f), 1, FLY_TIME)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([token, target] {
            BauCua_BetEffectItem* live = token.Get();
            engine::Transform* parent = target.Get();
            if (live && parent) {
                live->Object().SetParent(&parent->Object(), true);
            }
        });
}

void BauCua_BetEffectItem::Dispose(float delay) {
    engine::Ref<BauCua_BetEffectItem> token(this);
    EngineUtils::RunDelay(
        *this,
        [token] {
            BauCua_BetEffectItem* live = token.Get();
            if (live == nullptr) {
                return;
            }
            engine::Image* image = live->_image.Get();
            // With no image there is nothing to fade, so the token goes at once.
            if (image == nullptr) {
                engine::Destroy(live->Object());
                return;
            }
            engine::Tweens::Fade(*image, 0.0f, FADE_TIME).OnComplete([token] {
                if (BauCua_BetEffectItem* done = token.Get()) {
                    engine::Destroy(done->Object());
                }
            });
        },
        delay);
}

}  // namespace krvo
