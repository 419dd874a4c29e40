// Self-running decorations that templates attach to elements; each starts by itself and stops
// its tweens when its object is destroyed:
// - ClockEffect: a fill that runs 0 -> 1 -> 0 ... for ever, one second each way.
// - EffectJump: bobs up by _jumpPower and back for ever, from its rest position at every
//   activation; stops when disabled.
// - RotateEffect: rocks between -a and +a degrees for ever, a drawn once from
//   [_offset / 2, _offset].
// - ScoreEffect: a "+N" / "-N" score that pops up, floats up, fades and removes its object.
// - StampEffect: an image that lands from 1.5 times its size, its canvas group fading in.
// Main thread only; the object owns them.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ClockEffect : public engine::Component {
public:
    void SetImage(engine::Image* image) { _image = image; }

protected:
    void OnConfigure() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _image;
};

class EffectJump : public BaseView {
public:
    void SetTime(float seconds) { _time = seconds; }
    void SetJumpPower(float power) { _jumpPower = power; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetRandomDelay(bool random) { _randomDelay = random; }
    [[nodiscard]] engine::Vector3 RestPosition() const { return _localPosition; }

protected:
    void OnCreate() override;
    void OnActive() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _time = 1.0f;
    float _jumpPower = 10.0f;
    float _delay = 0.0f;
    bool _randomDelay = false;
    engine::Vector3 _localPosition;
};

class RotateEffect : public engine::Component {
public:
    void SetRandomTime(bool random) { _randomTime = random; }
    void SetTime(float seconds) { _time = seconds; }
    void SetRandomDelay(bool random) { _randomDelay = random; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetOffset(float degrees) { _offset = degrees; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    bool _randomTime = false;
    float _time = 0.5f;
    bool _randomDelay = false;
    float _delay = 0.0f;
    float _offset = 20.0f;
};

class ScoreEffect : public engine::Component {
public:
    void SetScoreText(engine::Text* text) { _scoreText = text; }
    void UpdateValue(int32_t value, engine::Vector3 position);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _scoreText;
    engine::Vector3 _position;
};

class StampEffect : public engine::Component {
public:
    void SetDuration(float seconds) { _duration = seconds; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetImage(engine::Image* image) { _image = image; }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    [[nodiscard]] engine::Vector3 ToScale() const { return _toScale; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    float _duration = 0.4f;
    float _delay = 0.0f;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Vector3 _toScale{1, 1, 1};
};

}  // namespace krvo
