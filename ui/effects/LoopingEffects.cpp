/*
 * Runs small decorations on tweens that need no further calls once started. Most of the motion
 * starts in the first frame, so values set after that have no effect on it; EffectJump starts at
 * each activation instead and picks up changed settings there. The endless ones set a start value
 * and then swing between it and the tween's end value. Tweens are stopped by the object they act
 * on, so a cleanup must name the same image, text, group or transform that the start used.
 */
#include "ui/effects/LoopingEffects.h"

#include <cstdlib>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

using engine::Tweens;

namespace {

constexpr float RANDOM_EXTRA = 0.5f;  // the most a random delay or time adds, in seconds

}  // namespace

void ClockEffect::OnConfigure() {
    // An image set beforehand wins; the search on the own object is only the fallback.
    if (!_image) {
        _image = Object().GetComponent<engine::Image>();
    }
}

void ClockEffect::OnFirstFrame() {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    image->SetFillAmount(0.0f);
    Tweens::Fill(*image, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::ENDLESS, engine::LoopType::Yoyo);
}

void ClockEffect::OnDestroy() {
    if (engine::Image* image = _image.Get()) {
        Tweens::Kill(image);
    }
}

void EffectJump::OnCreate() {
    // Taken before the first activation moves anything, since every bob is measured from this
    // point.
    _localPosition = GetTransform().LocalPosition();
}

void EffectJump::OnActive() {
    BaseView::OnActive();
    engine::Transform& transform = GetTransform();
    // The old tween goes first and the position is put back, or a restart in mid-bob would swing
    // from wherever the object stood. With a rest y of 5 and a power of 10 it moves between 5 and
    // 15.
    Tweens::Kill(&transform);
    transform.SetLocalPosition(_localPosition);
    float delay = _delay;
    if (_randomDelay) {
        delay += engine::Random::Range(0.0f, RANDOM_EXTRA);
    }
    Tweens::LocalMove(transform, _localPosition + engine::Vector3{0, _jumpPower, 0}, _time)
        .SetLoops(engine::Tween::ENDLESS, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

void EffectJump::OnDisable() {
    BaseView::OnDisable();
    Tweens::Kill(&GetTransform());
}

void EffectJump::OnDestroy() {
    BaseView::OnDestroy();
    Tweens::Kill(&GetTransform());
}

void RotateEffect::OnFirstFrame() {
    // With the default offset of 20, a lies between 10 and 20. Starting at -a makes the swing
    // symmetric about zero.
    const float a = engine::Random::Range(_offset / 2, _offset);
    engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles({0, 0, -a});
    float time = _time;
    if (_randomTime) {
        time += engine::Random::Range(0.0f, RANDOM_EXTRA);
    }
    float delay = _delay;
    if (_randomDelay) {
        delay += engine::Random::Range(0.0f, RANDOM_EXTRA);
    }
    Tweens::LocalRotate(transform, {0, 0, a}, time)
        .SetLoops(engine::Tween::ENDLESS, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

void RotateEffect::OnDestroy() {
    Tweens::Kill(&GetTransform());
}

void ScoreEffect::UpdateValue(int32_t value, engine::Vector3 position) {
    // Only stored here and applied in the first frame, so the call must come before it; a later
    // call changes just the text.
    _position = position;
    if (engine::Text* text = _scoreText.Get()) {
        // Through 64 bits, so that the smallest int still has a magnitude.
        const int64_t wide = value;
        text->SetText(wide > 0 ? "+" + std::to_string(wide)
                               : "-" + std::to_string(std::llabs(wide)));
    }
}

void ScoreEffect::OnFirstFrame() {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(_position);
    transform.SetLocalScale({0, 0, 1});
    Tweens::Scale(transform, 1.0f, 0.5f);
    engine::Text* text = _scoreText.Get();
    if (text != nullptr) {
        Tweens::Fade(*text, 1.0f, 0.5f);
    }
    const float d = engine::Random::Range(0.0f, 1.0f);
    // The end point is taken from the local position after SetPosition has placed the object, so
    // the rise of 100 is in the parent's units.
    Tweens::LocalMove(transform, transform.LocalPosition() + engine::Vector3{0, 100, 0}, 0.5f)
        .SetDelay(d);
    if (text != nullptr) {
        Tweens::Fade(*text, 0.0f, 0.5f).SetDelay(d + 0.5f);
    }
    // Matches the end of the fade: with d = 0.4 the rise runs from 0.4 to 0.9, the fade from 0.9
    // to 1.4, and the object goes at 1.4.
    engine::Destroy(Object(), d + 1.0);
}

void ScoreEffect::OnDestroy() {
    Tweens::Kill(&GetTransform());
    if (engine::Text* text = _scoreText.Get()) {
        Tweens::Kill(text);
    }
}

void StampEffect::OnFirstFrame() {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    engine::Transform& transform = image->GetTransform();
    // The scale must be read before the next line overwrites it, as it is where the stamp comes to
    // rest.
    _toScale = transform.LocalScale();
    transform.SetLocalScale({1.5f, 1.5f, 1.0f});
    Tweens::Scale(transform, _toScale, _duration).SetDelay(_delay);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        // The group stays invisible during the delay and is opaque after a third of the landing,
        // about 0.13 s of the default 0.4 s.
        Tweens::Fade(*group, 1.0f, _duration / 3).SetDelay(_delay);
    }
}

void StampEffect::OnDestroy() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        Tweens::Kill(group);
    }
    if (engine::Image* image = _image.Get()) {
        Tweens::Kill(image);
        // The scale tween acts on the image's transform, which may belong to another object than
        // this component's.
        Tweens::Kill(&image->GetTransform());
    }
}

}  // namespace krvo
