/*
 * Drives the login screen from the moment it opens until it hands over to the home screen. Init
 * takes one of three paths, by the stored language code and the policy flag, and then prepares the
 * fixed parts of the screen. From there control comes from outside: the button clicks and the
 * controller's service-load event, all held in _subscriptions. The handlers look their controller
 * up when they run and do nothing when there is none.
 */
#include "screens/LoginView.h"

#include <exception>
#include <string>

#include "foundation/AppControl.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "screens/FAQSPopup.h"
#include "screens/LanguagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

void LoginByStoredType() {
    if (AppControl* controller = AppControl::Current()) {
        controller->Login();
    }
}

}  // namespace

void LoginView::OnInit() {
    BaseSceneView::OnInit();
    // The screen-sleep timeout is the system's here already: the app never changes it.
    AppControl* controller = AppControl::Current();
    // Code 0 stands for no language chosen. Without a controller this test fails, and the policy
    // flag alone decides the path.
    if (controller != nullptr && controller->AppData().language == 0) {
        LanguagePopup::ShowPopup(
            [](int32_t code) {
                if (AppControl* current = AppControl::Current()) {
                    current->ChangeLanguage(code);
                }
            },
            true);
    } else if (KRVO_Model::Instance().HasPolicy()) {
        LoginByStoredType();
    } else {
        FAQSPopup::ShowPopup(LoginByStoredType);
        // Stored on opening: the terms are shown on one start only.
        KRVO_Model::Instance().SetHasPolicy(true);
    }
    // Reached on all three paths, so the social node and the line are hidden whichever popup was
    // opened above.
    if (engine::SceneObject* social = _socialNode.Get()) {
        social->SetActive(false);
    }
    if (engine::SceneObject* line = _lineNode.Get()) {
        line->SetActive(false);
    }
    if (engine::RichText* version = _versionText.Get()) {
        version->SetText(engine::text::ReplaceAll(LanguageManager::Get("version"), "[VERSION]",
                                                  KRVO_Model::Instance().Version()));
    }
}

void LoginView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (engine::Button* guest = _guestButton.Get()) {
        _subscriptions.Add(guest->OnClick.Subscribe([this] { OnClickGuestButtonHandler(); }));
    }
    if (engine::Button* login = _loginButton.Get()) {
        _subscriptions.Add(login->OnClick.Subscribe([this] { OnClickLoginButtonHandler(); }));
    }
    if (engine::Button* facebook = _facebookButton.Get()) {
        _subscriptions.Add(facebook->OnClick.Subscribe([this] { OnClickFacebookButtonHandler(); }));
    }
    if (AppControl* controller = AppControl::Current()) {
        // Captures nothing and asks for the controller again when the event fires, so no pointer
        // from this moment is kept.
        _subscriptions.Add(controller->InitServiceCompleteHandler.Subscribe([] {
            if (AppControl* current = AppControl::Current()) {
                current->GotoHome();
            }
        }));
    }
}

void LoginView::OnClickGuestButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        engine::Log::Info("[App] guest login");
        controller->TLoginSystem();
    }
}

void LoginView::OnClickLoginButtonHandler() {
    PopupController* popups = PopupController::Instance();
    if (popups == nullptr) {
        return;
    }
    // A standard exception from opening the popup ends here as a log line instead of escaping into
    // the click event's dispatch.
    try {
        popups->ShowPopup(std::string(REMEMBER_POPUP));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Login] the remembered logins cannot open: ") + e.what());
    }
}

void LoginView::OnClickFacebookButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        controller->TLoginFacebook({});
    }
}

}  // namespace krvo
