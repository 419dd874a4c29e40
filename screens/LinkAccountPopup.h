// Adds a user name and password to the signed-in guest: checked here, then linked; the login is
// remembered and, once the player closes the notice, the app logs in with it. Its button refuses
// taps while the request is out. Main thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/AccountPopupSupport.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class LinkAccountPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "LinkAccountPopup";
    // The shortest user name and password taken, in code points.
    static constexpr size_t MIN_LENGTH = 4;

    static BasePopup* ShowPopup();
    static void HidePopup();

    // The key of the first failed input check; none when the request may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& userName,
                                                               const std::string& password,
                                                               const std::string& confirm);
    [[nodiscard]] bool Busy() const { return _lock.Busy(); }

    // What the template sets.
    void SetParts(engine::InputField* userName, engine::InputField* password,
                  engine::InputField* confirm, engine::Button* reg) {
        _userNameInput = userName;
        _passInput = password;
        _confimPassInput = confirm;
        _registerButton = reg;
        _lock.SetButton(reg);
    }

protected:
    void OnAddEvent() override;

private:
    void OnClickRegisterButtonHandler();

    engine::Ref<engine::InputField> _userNameInput;
    engine::Ref<engine::InputField> _passInput;
    engine::Ref<engine::InputField> _confimPassInput;
    engine::Ref<engine::Button> _registerButton;
    account_popup::RequestLock _lock;
};

}  // namespace krvo
