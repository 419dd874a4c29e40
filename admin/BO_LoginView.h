// The console's login: a user name and a password of a backend account, sent as the game's
// user-name login when the button is pressed (no check here: the backend answers). A login
// loads the console's configuration, then "BO_Home" with the message "Đăng nhập thành
// công!!!"; a refused login shows "lỗi" with the error's code. Keeps no state. Main thread
// only; the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_LoginView : public BaseComponent {
public:
    // What the scene builder sets.
    void SetParts(engine::InputField* username, engine::InputField* password,
                  engine::Button* login) {
        _usernameInput = username;
        _passwordInput = password;
        _loginButton = login;
    }

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickLoginButton();

    engine::Ref<engine::InputField> _usernameInput;
    engine::Ref<engine::InputField> _passwordInput;
    engine::Ref<engine::Button> _loginButton;
};

}  // namespace krvo
