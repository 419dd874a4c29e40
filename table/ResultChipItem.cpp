/*
 * Places a chip at its source and runs one delayed jump tween, whose callbacks first reveal the
 * chip with a sound and at the end destroy its object.
 */
#include "table/ResultChipItem.h"

#include "foundation/KRVO_GameSound.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void ResultChipItem::Move(engine::Vector3 from, engine::Vector3 to, float delay) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(from);
    // Zero scale keeps the chip out of sight during the delay; OnStart restores full size.
    transform.SetLocalScale(engine::Vector3::Zero());
    const engine::Ref<ResultChipItem> self(this);
    engine::Tweens::Jump(transform, to, engine::Random::Range(-1.0f, 1.0f), 1, JUMP_TIME)
        .SetDelay(delay)
        .SetEase(engine::Ease::InQuad)
        .OnStart([self] {
            if (ResultChipItem* alive = self.Get()) {
                alive->GetTransform().SetLocalScale(engine::Vector3::One());
                KRVO_GameSound::Chip();
            }
        })
        .OnComplete([self] {
            if (ResultChipItem* alive = self.Get()) {
                engine::Destroy(alive->Object());
            }
        });
}

void ResultChipItem::OnDestroy() {
    // dynamic_cast to a void pointer gives the address of the whole object, whichever base type
    // the reference has.
    engine::Tweens::Kill(dynamic_cast<const void*>(&GetTransform()));
}

}  // namespace krvo
