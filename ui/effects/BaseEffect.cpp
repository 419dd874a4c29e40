/*
 * Runs the life of one show or hide tween. Activation leads through OnActiveEffect to ShowEffect,
 * which filters repeated calls, and PlayShow asks the subclass for the tween and adds delay and
 * ease. _tween holds the running one and is killed before a new one is requested.
 */
#include "ui/effects/BaseEffect.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tween.h"

namespace krvo {

void BaseEffect::OnFirstFrame() {
    _isStart = true;
    OnActiveEffect();
}

void BaseEffect::OnEnable() {
    // Before the first frame this does nothing; OnFirstFrame plays the first activation, so it is
    // not handled twice.
    if (_isStart) {
        OnActiveEffect();
    }
}

void BaseEffect::OnActiveEffect() {
    if (_autoPlay) {
        ShowEffect();
    }
    _time = static_cast<float>(engine::Time::GameTime());
}

void BaseEffect::OnDisable() {
    _isShowing = false;
    KillTween();
}

void BaseEffect::KillTween() {
    _tween.Kill(false);
    _tween.Reset();
}

void BaseEffect::ShowEffect() {
    // The flag stays set after the show tween ends, until a hide or a disable clears it.
    if (_isShowing) {
        return;
    }
    // With the option on, activation at 5.0 s makes a call at 5.8 do nothing, while one at 6.5
    // plays.
    if (_noUseEffectFirstTime && engine::Time::GameTime() - _time <= 1.0) {
        return;
    }
    _isShowing = true;
    if (!_isInitalizeEffect) {
        _isInitalizeEffect = true;
        OnInitEffect();
    }
    PlayShow();
}

void BaseEffect::ForceShowEffect() {
    if (!_isInitalizeEffect) {
        _isInitalizeEffect = true;
        OnInitEffect();
    }
    PlayShow();
}

void BaseEffect::PlayShow() {
    KillTween();
    // The subclass may apply its start state here, so the element can sit in that state during the
    // delay.
    engine::TweenHandle tween = OnShowEffect();
    float delay = Delay;
    if (_randomDelay) {
        delay += engine::Random::Range(0.1f, 0.5f);
    }
    if (engine::Tween* t = tween.Get()) {
        t->SetDelay(delay).SetEase(_showEase);
    }
    _tween = tween;
}

void BaseEffect::HideEffect(bool hideObject) {
    _isShowing = false;
    KillTween();
    engine::TweenHandle tween = OnHideEffect();
    engine::Tween* t = tween.Get();
    if (t == nullptr) {
        // Nothing to animate: the hidden state is reached at once.
        if (hideObject) {
            Object().SetActive(false);
        }
        return;
    }
    // The callback holds a Ref, because the effect may be gone when the tween completes.
    engine::Ref<BaseEffect> self(this);
    t->SetEase(_hideEase).OnComplete([self, hideObject] {
        if (BaseEffect* effect = self.Get()) {
            effect->_isShowing = false;
            if (hideObject) {
                effect->Object().SetActive(false);
            }
        }
    });
    _tween = tween;
}

}  // namespace krvo
