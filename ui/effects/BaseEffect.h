// Base of the show and hide effects placed on template elements: plays its show tween by
// itself whenever its object is activated (or on demand) and its hide tween on demand,
// optionally deactivating the object at the end. A new show or hide stops the running tween
// first. Subclasses return the tweens from OnShowEffect / OnHideEffect. Main thread only; the
// object owns the effect.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenHandle.h"

namespace krvo {

class BaseEffect : public engine::Component {
public:
    // Delay before the show tween; popups overwrite it with their own delay.
    float Delay = 0.0f;

    [[nodiscard]] float TimeEffect() const { return _showTime; }
    [[nodiscard]] float FullTimeEffect() const { return Delay + _showTime; }
    [[nodiscard]] bool IsShowing() const { return _isShowing; }
    [[nodiscard]] bool IsInitalizeEffect() const { return _isInitalizeEffect; }
    [[nodiscard]] const engine::TweenHandle& RunningTween() const { return _tween; }

    void ShowEffect();
    void ForceShowEffect();
    void HideEffect(bool hideObject);
    void TurnOffAuto() { _autoPlay = false; }
    void KillTween();

    // What the template sets.
    void SetShowEase(engine::Ease ease) { _showEase = ease; }
    void SetShowTime(float seconds) { _showTime = seconds; }
    void SetHideEase(engine::Ease ease) { _hideEase = ease; }
    void SetHideTime(float seconds) { _hideTime = seconds; }
    void SetRandomDelay(bool random) { _randomDelay = random; }
    void SetAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }
    void SetNoUseEffectFirstTime(bool skip) { _noUseEffectFirstTime = skip; }

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    virtual void OnActiveEffect();
    void OnDisable() override;
    virtual void OnInitEffect() {}
    // The tweens to play, or an empty handle for none.
    virtual engine::TweenHandle OnShowEffect() { return {}; }
    virtual engine::TweenHandle OnHideEffect() { return {}; }

    [[nodiscard]] float ShowTime() const { return _showTime; }
    [[nodiscard]] float HideTime() const { return _hideTime; }

private:
    void PlayShow();

    engine::Ease _showEase = engine::Ease::OutQuad;
    float _showTime = 0.3f;
    engine::Ease _hideEase = engine::Ease::InQuad;
    float _hideTime = 0.3f;
    bool _randomDelay = false;
    bool _autoPlay = true;
    bool _noUseEffectFirstTime = false;
    float _time = 0.0f;
    engine::TweenHandle _tween;
    bool _isInitalizeEffect = false;
    bool _isShowing = false;
    bool _isStart = false;
};

}  // namespace krvo
