#include "ui/sound/PopupSoundEffect.h"

#include "platform/engine/SceneObject.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

void PopupSoundEffect::OnConfigure() {
    if (!_popup) {
        _popup = Object().GetComponent<BasePopup>();
    }
}

void PopupSoundEffect::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (BasePopup* popup = _popup.Get()) {
        _openSubscription =
            popup->OnOpenPopupHandler.Add([this] { UiSoundCall::PlaySound2D(_popupOpenSoundId); });
        _closeSubscription = popup->OnClosePopupHandler.Add(
            [this] { UiSoundCall::PlaySound2D(_popupCloseSoundId); });
    }
}

void PopupSoundEffect::OnRemoveEvent() {
    BaseComponent::OnRemoveEvent();
    if (BasePopup* popup = _popup.Get()) {
        popup->OnOpenPopupHandler.Remove(_openSubscription);
        popup->OnClosePopupHandler.Remove(_closeSubscription);
    }
}

}  // namespace krvo
