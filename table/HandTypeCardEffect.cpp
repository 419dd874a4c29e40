/*
 * Picks the banner's picture, runs its scale and fade tweens, and stops them when the component is
 * destroyed.
 */
#include "table/HandTypeCardEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void HandTypeCardEffect::Show(HandCardType kind, int32_t numberCards) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    if (kind == HandCardType::CombStraight) {
        image->SetSprite(numberCards == 6 ? _threeComboStraightSprite : _fourComboStraightSprite);
    } else {
        image->SetSprite(_fourOfAKindtSprite);
    }
    image->SetAlpha(0.0f);
    engine::Transform& transform = image->GetTransform();
    transform.SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::Tweens::Scale(transform, 1.0f, 0.2f);
    engine::Tweens::Fade(*image, 1.0f, 1.0f / 15.0f);
    // The fade-out waits 3 s and takes 0.5 s, so the banner is invisible at 3.5 s, before the
    // object is destroyed at 4 s.
    engine::Tweens::Fade(*image, 0.0f, 0.5f).SetDelay(3.0f);
    engine::Destroy(Object(), LIFE_TIME);
}

void HandTypeCardEffect::OnDestroy() {
    if (engine::Image* image = _image.Get()) {
        // Fades run on the image and the scale on its transform, so each target is killed
        // separately.
        engine::Tweens::Kill(dynamic_cast<const void*>(image));
        engine::Tweens::Kill(dynamic_cast<const void*>(&image->GetTransform()));
    }
}

}  // namespace krvo
