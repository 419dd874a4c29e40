// The root view of "BauCuaInGame": the betting-time and ready effects and the display clock of
// the betting time (the server closes betting; the clock only shows it). Main thread only; the
// effect copies are children of their templates' parents.
#pragma once

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "table/Clock.h"

namespace krvo {

class BauCuaInGameView : public BaseSceneView {
public:
    static constexpr double BET_TIME_EFFECT_SECONDS = 5.0;
    static constexpr double READY_EFFECT_SECONDS = 3.0;
    static constexpr int64_t BET_TIME_MS = 10000;

    void OnBetTime();
    void OnReady();

    // What the scene sets.
    void SetParts(engine::SceneObject* betTimeEffect, engine::SceneObject* readyEffect,
                  Clock* clock) {
        _betTimeEffectObject = betTimeEffect;
        _readyEffectObject = readyEffect;
        _clock = clock;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    static void ShowCopy(engine::SceneObject* effect, double seconds);

    engine::Ref<engine::SceneObject> _betTimeEffectObject, _readyEffectObject;
    engine::Ref<Clock> _clock;
};

}  // namespace krvo
