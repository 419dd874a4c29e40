/*
 * Wires the buttons of the home screen's bottom bar to an inbox popup, the friends and a web page.
 * OnInit decides from the configuration whether the group button is seen, and OnAddEvent
 * subscribes the taps. The handlers capture nothing of the bar and look up what they need when
 * they run, so each one tests for a missing controller or configuration before acting.
 */
#include "screens/BottomBar.h"

#include <string>

#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/Services.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {

void BottomBar::OnInit() {
    BaseView::OnInit();
    const auto& app = ConfigManager::Instance().App();
    // The button is hidden also when no configuration is loaded.
    if (engine::Button* group = _groupButton.Get())
        group->Object().SetActive(app && app->allowGroupFacebookButton);
}

void BottomBar::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* message = _messageButton.Get())
        _subscriptions.Add(message->OnClick.Subscribe([] {
            // The inbox is its own screen's popup, opened by name.
            PopupController* popups = PopupController::Instance();
            // The template is looked up first, so without an inbox template the tap only logs a
            // warning.
            if (!popups || !engine::Resources::Exists(popup_template::PathOf(INBOX_POPUP))) {
                engine::Log::Warning("[Home] no inbox popup to open");
                return;
            }
            popups->ShowPopup(INBOX_POPUP);
        }));
    if (engine::Button* friends = _friendButton.Get())
        _subscriptions.Add(friends->OnClick.Subscribe([] {
            if (AppControl* control = AppControl::Current())
                control->GotoFriend(0);
        }));
    if (engine::Button* group = _groupButton.Get())
        _subscriptions.Add(group->OnClick.Subscribe([] {
            ConfirmPopup::ShowPopup(
                LanguageManager::Get("confirm_open_group_facebook_title"),
                LanguageManager::Get("confirm_open_group_facebook_content"),
                [](bool ok) {
                    // Read only now, since the player answers some time after the tap; declining
                    // opens nothing.
                    const auto& app = ConfigManager::Instance().App();
                    if (ok && app)
                        platform::Services::UrlOpener().Open(app->urlGroupFacebook);
                },
                0.3f);
        }));
}

}  // namespace krvo
