// Changes the signed-in user-name account's password: checked here against the remembered
// login, then sent with the current password; on success the new one is remembered. Its button
// refuses taps while the request is out. Main thread only; the popup controller owns it.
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

class ChangePasswordPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "ChangePasswordPopup";
    static constexpr size_t MIN_LENGTH = 6;

    static BasePopup* ShowPopup();
    static void HidePopup();

    // The key of the first failed input check against the stored password; none when the
    // change may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& current,
                                                               const std::string& newPassword,
                                                               const std::string& confirm,
                                                               const std::string& stored);
    [[nodiscard]] bool Busy() const { return _lock.Busy(); }

    // What the template sets.
    void SetParts(engine::InputField* current, engine::InputField* newPassword,
                  engine::InputField* confirm, engine::Button* change) {
        _passInput = current;
        _newPassInput = newPassword;
        _confimPassInput = confirm;
        _changeButton = change;
        _lock.SetButton(change);
    }

protected:
    void OnAddEvent() override;

private:
    void OnClickChangeButtonHandler();

    engine::Ref<engine::InputField> _passInput;
    engine::Ref<engine::InputField> _newPassInput;
    engine::Ref<engine::InputField> _confimPassInput;
    engine::Ref<engine::Button> _changeButton;
    account_popup::RequestLock _lock;
};

}  // namespace krvo
