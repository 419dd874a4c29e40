/*
 * Decides whether the ad banner shows, and where, from the current scene and the top popup. Scene
 * loads, popup changes and a return from pause each lead to UpdateBanner, which works the state
 * out afresh and acts through the calls in _gate.
 */
#include "economy/BannerAdsController.h"

#include <algorithm>
#include <utility>

#include "foundation/SceneLoader.h"
#include "platform/engine/Ref.h"
#include "ui/popups/PopupController.h"

namespace krvo {

// Setting the gate does not refresh the banner; the next scene, popup or resume event does.
void BannerAdsController::SetGate(Gate gate) {
    _gate = std::move(gate);
}

void BannerAdsController::OnAddEvent() {
    SingletonTemplateBaseView::OnAddEvent();
    engine::Ref<BannerAdsController> self(this);
    _subscriptions.Add(
        SceneLoader::OnLoadSceneCompletedHandler.Subscribe([self](const std::string& scene) {
            if (BannerAdsController* controller = self.Get()) {
                controller->UpdateBanner(scene);
            }
        }));
    // Popup changes are followed only if the controller exists at this point.
    if (PopupController* popups = PopupController::Instance()) {
        _subscriptions.Add(popups->OnUpdatePopupHandler.Subscribe([self] {
            if (BannerAdsController* controller = self.Get()) {
                controller->UpdateForCurrentScene();
            }
        }));
    }
}

void BannerAdsController::OnApplicationPause(bool paused) {
    if (!paused) {
        UpdateForCurrentScene();
    }
}

void BannerAdsController::UpdateForCurrentScene() {
    UpdateBanner(SceneLoader::CurrentScene().value_or(""));
}

void BannerAdsController::UpdateBanner(const std::string& sceneName) {
    // Until all three calls are set, the banner is left as it is.
    if (!_gate.isInitService || !_gate.showBanner || !_gate.hideBanner) {
        return;
    }
    // While the ad service is not initialised the banner is hidden, whatever the scene or popup.
    if (!_gate.isInitService()) {
        _gate.hideBanner();
        return;
    }
    PopupController* popups = PopupController::Instance();
    BasePopup* top = popups != nullptr ? popups->GetLastPopup() : nullptr;
    // With no popup open the scene decides: the home scene gets the bottom banner, any other hides
    // it.
    if (top == nullptr) {
        if (sceneName == HOME_SCENE) {
            _gate.showBanner(AdsController::Position::BOTTOM);
        } else {
            _gate.hideBanner();
        }
        return;
    }
    // An open popup overrides the scene. Its object name is matched against LEFT_BOTTOM_POPUPS, so
    // renaming a listed popup changes the position passed on.
    const std::string& name = top->Object().Name();
    const bool leftBottom =
        std::ranges::find(LEFT_BOTTOM_POPUPS, name) != std::end(LEFT_BOTTOM_POPUPS);
    _gate.showBanner(leftBottom ? AdsController::Position::LEFT_BOTTOM
                                : AdsController::Position::NONE);
}

}  // namespace krvo
