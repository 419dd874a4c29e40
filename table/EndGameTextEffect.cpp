/*
 * Shows a result word with two scale tweens, one growing it and a delayed one shrinking it, after
 * which the object destroys itself.
 */
#include "table/EndGameTextEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void EndGameTextEffect::Show(int32_t resultType) {
    static constexpr const char* TEXTS[] = {"Win", "Lose", "Suffocate", "White win"};
    if (engine::Text* text = _resultText.Get();
        text != nullptr && resultType >= 1 && resultType <= 4) {
        text->SetText(TEXTS[resultType - 1]);
    }
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(transform, 1.0f, 0.5f);
    const engine::Ref<EndGameTextEffect> self(this);
    // The delay counts from Show, alongside the growth: full size at 0.5 s, shrinking from 8 s,
    // gone at 8.5 s.
    engine::Tweens::Scale(transform, 0.0f, 0.5f).SetDelay(8.0f).OnComplete([self] {
        if (EndGameTextEffect* alive = self.Get()) {
            engine::Destroy(alive->Object());
        }
    });
}

void EndGameTextEffect::OnDestroy() {
    engine::Tweens::Kill(dynamic_cast<const void*>(&GetTransform()));
}

}  // namespace krvo
