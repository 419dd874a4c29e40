/*
 * Runs a step's showing and hiding around its effects and the OnShow and OnHide hooks, with
 * _hidden marking that Hide has run.
 */
#include "screens/BaseSetupView.h"

#include <utility>

#include "foundation/TimerManager.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void BaseSetupView::Show(const std::any& data) {
    _hidden = false;
    Object().SetActive(true);
    for (const engine::Ref<BaseEffect>& ref : _effects) {
        if (BaseEffect* effect = ref.Get()) {
            effect->ShowEffect();
        }
    }
    OnShow(data);
}

void BaseSetupView::Hide() {
    if (_hidden) {
        return;
    }
    // Set first, so a Hide called from OnHide or the handler returns at once.
    _hidden = true;
    for (const engine::Ref<BaseEffect>& ref : _effects) {
        if (BaseEffect* effect = ref.Get()) {
            effect->HideEffect(false);
        }
    }
    // Held by a Ref, since the step may be gone when the delay ends.
    engine::Ref<engine::SceneObject> object(&Object());
    TimerManager::RunDelay(DEACTIVATE_DELAY, [object] {
        if (engine::SceneObject* step = object.Get()) {
            step->SetActive(false);
        }
    });
    OnHide();
    // Taken out and cleared before the call, so it runs once and the handler may set a new
    // HideViewHandler without losing it.
    std::function<void()> handler = std::move(HideViewHandler);
    HideViewHandler = {};
    if (handler) {
        handler();
    }
}

}  // namespace krvo
