// Deletes the signed-in player's account after a confirmation: the account's remembered slots
// are emptied and the app logs out with the deleted-account notice. While the request is out
// the loading popup shows and the button refuses taps; a refusal closes the loading popup and
// shows the server's error. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/AccountPopupSupport.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class DeleteAccoutPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "DeleteAccoutPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();

    [[nodiscard]] bool Busy() const { return _lock.Busy(); }

    // What the template sets.
    void SetDeleteButton(engine::Button* button) {
        _deleteButton = button;
        _lock.SetButton(button);
    }

protected:
    void OnAddEvent() override;

private:
    void OnClickDeleteButtonHandler();
    void Delete();

    engine::Ref<engine::Button> _deleteButton;
    account_popup::RequestLock _lock;
};

}  // namespace krvo
