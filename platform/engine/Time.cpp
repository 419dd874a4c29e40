/*
 * Gives access to the clock values held in the current Engine's _time; nothing here advances them.
 * Getters fall back to neutral values when there is no Engine: zero for times and the frame count,
 * 1 for the scale and 60 for the frame rate. Setters go through Engine::Require instead.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Error.h"

namespace engine {

float Time::DeltaTime() {
    const Engine* e = Engine::Current();
    return e ? static_cast<float>(e->_time.delta) : 0.0f;
}

float Time::UnscaledDeltaTime() {
    const Engine* e = Engine::Current();
    return e ? static_cast<float>(e->_time.unscaledDelta) : 0.0f;
}

double Time::GameTime() {
    const Engine* e = Engine::Current();
    return e ? e->_time.gameTime : 0.0;
}

double Time::UnscaledTime() {
    const Engine* e = Engine::Current();
    return e ? e->_time.unscaledTime : 0.0;
}

int64_t Time::FrameCount() {
    const Engine* e = Engine::Current();
    return e ? e->_time.frameCount : 0;
}

float Time::FixedDeltaTime() {
    return static_cast<float>(FIXED_DELTA);
}

float Time::TimeScale() {
    const Engine* e = Engine::Current();
    return e ? static_cast<float>(e->_time.timeScale) : 1.0f;
}

void Time::SetTimeScale(float scale) {
    // The negated comparison also catches NaN, which scale < 0 would let through. Zero is
    // accepted.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        throw Error("Time::SetTimeScale needs a finite, non-negative scale");
    }
    Engine::Require()._time.timeScale = scale;
}

int32_t Time::TargetFrameRate() {
    const Engine* e = Engine::Current();
    return e ? e->_time.targetFrameRate : 60;
}

void Time::SetTargetFrameRate(int32_t framesPerSecond) {
    // Zero or a negative rate selects 60, the same value the getter reports without an Engine.
    Engine::Require()._time.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

}  // namespace engine
