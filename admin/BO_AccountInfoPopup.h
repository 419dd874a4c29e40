// The console's login info of one account: its id and user name from the backend, and a reset
// of its password whose new password shows once in the password field. Main thread only; the
// popup controller owns it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_AccountInfoPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_AccountInfoPopup";

    static BO_AccountInfoPopup* ShowPopup(const std::string& accountId);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::InputField* id, engine::InputField* username,
                  engine::InputField* password, engine::Button* getInfo,
                  engine::Button* resetPassword) {
        _idInputField = id;
        _usernameInputField = username;
        _passwordInputField = password;
        _getInfoButton = getInfo;
        _resetPasswordButton = resetPassword;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    // The id field only gates the buttons; the requests name the account opened for.
    [[nodiscard]] bool IdFieldHoldsId() const;
    void GetInfo();
    void ResetPassword();

    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::InputField> _usernameInputField;
    engine::Ref<engine::InputField> _passwordInputField;
    engine::Ref<engine::Button> _getInfoButton;
    engine::Ref<engine::Button> _resetPasswordButton;
    std::string _accountId;
};

}  // namespace krvo
