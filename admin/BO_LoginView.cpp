/*
 * Signs a user in and leads on to the home scene. A press reads both fields and starts a chain in
 * which each step waits for the success of the one before: the login, the configuration load, then
 * the scene change with its message. The home scene is therefore entered only with the
 * configuration records already filled.
 */
#include "admin/BO_LoginView.h"

#include <string>

#include "admin/BO_AppController.h"
#include "admin/BO_ConfigService.h"
#include "admin/BO_MessagePopup.h"
#include "backend/AuthenticationManager.h"
#include "backend/QxData.h"
#include "foundation/SceneLoader.h"

namespace krvo {

void BO_LoginView::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* login = _loginButton.Get()) {
        _subscriptions.Add(login->OnClick.Subscribe([this] { OnClickLoginButton(); }));
    }
}

void BO_LoginView::OnRemoveEvent() {
    BaseComponent::OnRemoveEvent();
}

void BO_LoginView::OnClickLoginButton() {
    const engine::InputField* username = _usernameInput.Get();
    const engine::InputField* password = _passwordInput.Get();
    // A field that is not set is sent as an empty string.
    const std::string name = username != nullptr ? username->GetText() : std::string();
    const std::string secret = password != nullptr ? password->GetText() : std::string();
    // The replies touch no widget of this view, so they need not find it alive.
    AuthenticationManager::Instance().TLoginUserName(
        name, secret,
        [] {
            BO_ConfigService::Instance().GetConfigs(
                [] {
                    SceneLoader::LoadInstantly(BO_AppController::HOME_SCENE);
                    BO_MessagePopup::ShowPopup("Thông báo", "Đăng nhập thành công!!!", {}, 0.3f);
                },
                {});
        },
        [](const QxData& error) {
            // An error without a code still opens the dialog, with an empty text.
            BO_MessagePopup::ShowPopup("lỗi", error.GetString("code").value_or(""), {}, 0.3f);
        });
}

}  // namespace krvo
