// The root view of "BauCuaInGame": the betting-time and ready effects and the display clock of
// the betting time (the server closes betting; the clock only shows it). Main thread only; the
// effect copies are children of the effects' place and end after a few seconds.
#pragma once

#include <string>
#include <utility>
#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "table/Clock.h"

namespace krvo {

class BauCuaInGameView : public BaseSceneView {
public:
    static constexpr double BET_TIME_EFFECT_SECONDS = 5.0;
    static constexpr double READY_EFFECT_SECONDS = 3.0;
    static constexpr int64_t BET_TIME_MS = 10000;

    void OnBetTime();
    void OnReady();

    // What the scene sets: the effects' templates, where their copies go, and the clock.
    void SetParts(std::string betTimeEffect, std::string readyEffect, engine::Transform* place,
                  Clock* clock) {
        _betTimeEffectObject = std::move(betTimeEffect);
        _readyEffectObject = std::move(readyEffect);
        _effectPlace = place;
        _clock = clock;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void ShowCopy(const std::string& effect, double seconds);

    std::string _betTimeEffectObject, _readyEffectObject;
    engine::Ref<engine::Transform> _effectPlace;
    engine::Ref<Clock> _clock;
};

}  // namespace krvo
