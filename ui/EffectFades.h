// The fades that both families of show and hide effects use: a graphic or a canvas group
// starts from a given alpha and fades to its shown one, or fades out. A missing target gives
// no tween. Main thread only.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace krvo::effect_fades {

// Takes the object's own graphic when none was set; its alpha now is the shown alpha.
inline void CaptureGraphic(engine::SceneObject& object, engine::Ref<engine::Graphic>& image,
                           float& shownAlpha) {
    if (!image) {
        image = object.GetComponent<engine::Graphic>();
    }
    if (engine::Graphic* graphic = image.Get()) {
        shownAlpha = graphic->Alpha();
    }
}

// The object's canvas group, added when it has none; its alpha now is the shown alpha.
inline void CaptureCanvasGroup(engine::SceneObject& object, engine::Ref<engine::CanvasGroup>& group,
                               float& shownAlpha) {
    engine::CanvasGroup* found = object.GetComponent<engine::CanvasGroup>();
    if (found == nullptr) {
        found = &object.AddComponent<engine::CanvasGroup>();
    }
    group = found;
    shownAlpha = found->Alpha();
}

template <class Target>
engine::TweenHandle FadeIn(const engine::Ref<Target>& target, float from, float to, float seconds) {
    Target* t = target.Get();
    if (t == nullptr) {
        return {};
    }
    t->SetAlpha(from);
    return engine::Tweens::Fade(*t, to, seconds);
}

template <class Target>
engine::TweenHandle FadeOut(const engine::Ref<Target>& target, float seconds) {
    Target* t = target.Get();
    return t != nullptr ? engine::TweenHandle(engine::Tweens::Fade(*t, 0.0f, seconds))
                        : engine::TweenHandle();
}

}  // namespace krvo::effect_fades
