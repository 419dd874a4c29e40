#include "ui/effects/CoundownTime.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void CoundownTime::OnActive() {
    BaseView::OnActive();
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // Tweens run while the object is off: an earlier drain must not switch the new one off.
    engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
    image->SetFillAmount(1.0f);
    engine::Ref<engine::SceneObject> object(&Object());
    engine::Tweens::Fill(*image, 0.0f, _time).SetEase(engine::Ease::Linear).OnComplete([object] {
        if (object) {
            object->SetActive(false);
        }
    });
}

}  // namespace krvo
