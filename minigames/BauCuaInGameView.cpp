/*
 * Shows the two phases of a round as the game controller announces them. Betting time plays its
 * effect and starts the clock; ready hides the clock and plays the other effect. Both effects go
 * through ShowCopy, so the template object itself stays for the next round.
 */
#include "minigames/BauCuaInGameView.h"

#include "foundation/EngineUtils.h"
#include "minigames/BauCua_GameController.h"

namespace krvo {

void BauCuaInGameView::OnInit() {
    BaseSceneView::OnInit();
    // Parts that are not set appear in this list as null and are skipped.
    for (engine::SceneObject* hidden : {_betTimeEffectObject.Get(), _readyEffectObject.Get(),
                                        _clock.Get() ? &_clock.Get()->Object() : nullptr}) {
        if (hidden) {
            hidden->SetActive(false);
        }
    }
}

void BauCuaInGameView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (BauCua_GameController* game = BauCua_GameController::Instance()) {
        _subscriptions.Add(game->OnBetTimeHandler.Subscribe([this] { OnBetTime(); }));
        _subscriptions.Add(game->OnReadyHandler.Subscribe([this] { OnReady(); }));
    }
}

void BauCuaInGameView::ShowCopy(engine::SceneObject* effect, double seconds) {
    if (effect == nullptr) {
        return;
    }
    engine::SceneObject& copy = EngineUtils::Clone(*effect, effect->Parent());
    // The copy removes itself after the delay, so nothing here has to remember it.
    engine::Destroy(copy, seconds);
}

void BauCuaInGameView::OnBetTime() {
    ShowCopy(_betTimeEffectObject.Get(), BET_TIME_EFFECT_SECONDS);
    if (Clock* clock = _clock.Get()) {
        clock->Object().SetActive(true);
        clock->StartTime(BET_TIME_MS);
    }
}

void BauCuaInGameView::OnReady() {
    if (Clock* clock = _clock.Get()) {
        clock->Object().SetActive(false);
    }
    ShowCopy(_readyEffectObject.Get(), READY_EFFECT_SECONDS);
}

}  // namespace krvo
