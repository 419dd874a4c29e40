/*
 * Forwards the popup's open and close events to UiSoundCall as named cues.
 */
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
        // The id is read when the event fires, so a later SetSoundIds still takes effect without
        // subscribing again.
        _subscriptions.Add(popup->OnOpenPopupHandler.Subscribe(
            [this] { UiSoundCall::PlaySound2D(_popupOpenSoundId); }));
        _subscriptions.Add(popup->OnClosePopupHandler.Subscribe(
            [this] { UiSoundCall::PlaySound2D(_popupCloseSoundId); }));
    }
}

}  // namespace krvo
