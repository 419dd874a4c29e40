// What the account popups with two entries and a confirmation share: the parts the template
// sets, the action button's lock while the request is out, the input check before sending and
// the refusal path (lock lifted, server message shown). Subclasses check and send. Main thread
// only; the popup controller owns it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/QxData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/AccountPopupSupport.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class CredentialsPopup : public BasePopup {
public:
    [[nodiscard]] bool Busy() const { return _lock.Busy(); }

    // What the template sets: the first and second entries, the confirmation of the second and
    // the action button.
    void SetParts(engine::InputField* first, engine::InputField* second,
                  engine::InputField* confirm, engine::Button* action) {
        _firstInput = first;
        _secondInput = second;
        _confirmInput = confirm;
        _actionButton = action;
        _lock.SetButton(action);
    }

protected:
    void OnAddEvent() override;

    // The key of the first failed input check; none when the request may be sent.
    [[nodiscard]] virtual std::optional<std::string> Check(const std::string& first,
                                                           const std::string& second,
                                                           const std::string& confirm) = 0;
    // Sends the checked entries; the button is locked until Failed runs.
    virtual void Send(const std::string& first, const std::string& second) = 0;
    // False when the popup cannot act now; a tap is then ignored.
    [[nodiscard]] virtual bool Ready() const { return true; }
    // The refusal handler for Send: unlocks and shows the server's message while still open.
    [[nodiscard]] std::function<void(const QxData&)> Failed();

private:
    void OnClickActionButton();

    engine::Ref<engine::InputField> _firstInput;
    engine::Ref<engine::InputField> _secondInput;
    engine::Ref<engine::InputField> _confirmInput;
    engine::Ref<engine::Button> _actionButton;
    account_popup::RequestLock _lock;
};

}  // namespace krvo
