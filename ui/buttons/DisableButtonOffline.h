// Guards a button that needs the realtime server: while the player is not fully logged in the
// button is switched off and a transparent overlay button "[OfflineButton]" over it shows the
// offline message on a click. Follows the controller's connection state; rechecked whenever the
// view becomes active. Main thread only; the overlay is a child of this object.
#pragma once

#include "foundation/AppControl.h"
#include "foundation/BaseView.h"
#include "foundation/ConnectType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class DisableButtonOffline : public BaseView {
public:
    static constexpr const char* OFFLINE_BUTTON = "[OfflineButton]";

    // Online: the guarded button on and the overlay hidden; offline: the reverse.
    void UpdateButton(bool isOnline);

    [[nodiscard]] engine::Button* GetButton() const { return _button.Get(); }
    [[nodiscard]] engine::Button* OfflineButton() const { return _offlineButton.Get(); }

    // What the template sets (else the button on the same object and the overlay child).
    void SetButtons(engine::Button* button, engine::Button* offlineButton) {
        _button = button;
        _offlineButton = offlineButton;
    }

protected:
    void OnConfigure() override { OnValidate(); }
    void OnActive() override;
    void OnAddEvent() override;
    void OnDestroy() override;
    // Finds the guarded button and the overlay, making the overlay when there is none.
    virtual void OnValidate();

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> _offlineButton;
};

}  // namespace krvo
