#include "minigames/BauCuaInGameView.h"

#include "foundation/EngineUtils.h"
#include "minigames/BauCua_GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace krvo {

void BauCuaInGameView::OnInit() {
    BaseSceneView::OnInit();
    if (Clock* clock = _clock.Get()) {
        clock->Object().SetActive(false);
    }
}

void BauCuaInGameView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (BauCua_GameController* game = BauCua_GameController::Instance()) {
        _subscriptions.Add(game->OnBetTimeHandler.Subscribe([this] { OnBetTime(); }));
        _subscriptions.Add(game->OnReadyHandler.Subscribe([this] { OnReady(); }));
    }
}

void BauCuaInGameView::ShowCopy(const std::string& effect, double seconds) {
    const std::optional<engine::Template> source = engine::Resources::Load(effect);
    engine::Transform* place = _effectPlace.Get();
    if (!source || place == nullptr) {
        engine::Log::Warning("[BauCua] no effect " + effect + " to show");
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(*source, &place->Object());
    EngineUtils::ResetTransform(copy.GetTransform());
    engine::Destroy(copy, seconds);
}

void BauCuaInGameView::OnBetTime() {
    ShowCopy(_betTimeEffectObject, BET_TIME_EFFECT_SECONDS);
    if (Clock* clock = _clock.Get()) {
        clock->Object().SetActive(true);
        clock->StartTime(BET_TIME_MS);
    }
}

void BauCuaInGameView::OnReady() {
    if (Clock* clock = _clock.Get()) {
        clock->Object().SetActive(false);
    }
    ShowCopy(_readyEffectObject, READY_EFFECT_SECONDS);
}

}  // namespace krvo
