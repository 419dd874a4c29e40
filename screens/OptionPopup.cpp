/*
 * Runs the settings popup: it shows the buttons that suit the way the player signed in and routes
 * each to its action. SetParts must come before OnInit and OnAddEvent, which read the stored parts
 * and skip the empty ones. OnInit fills in the version, the energy switch and the button
 * visibility; OnAddEvent then binds the handlers. Handlers open another popup, open an address or
 * go through AppControl, and do nothing when AppControl is needed but absent.
 */
#include "screens/OptionPopup.h"

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/WebHelper.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "screens/CardStylePopup.h"
#include "screens/ChangePasswordPopup.h"
#include "screens/DeleteAccoutPopup.h"
#include "screens/FAQSPopup.h"
#include "screens/GiftCodePopup.h"
#include "screens/LanguagePopup.h"
#include "screens/LinkAccountPopup.h"
#include "table/TableManager.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void OptionPopup::ShowPopup() {
    // Without a popup controller the call does nothing.
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(OPTION_POPUP, {}, PopupController::DEFAULT_DELAY);
    }
}

void OptionPopup::SetParts(const Parts& parts) {
    _linkFacebookButton = parts.linkFacebook;
    _linkAccountButton = parts.linkAccount;
    _changePassButton = parts.changePass;
    _logoutButton = parts.logout;
    _gotoAppInfo = parts.gotoAppInfo;
    _deleteUserButton = parts.deleteUser;
    _cardStyleButton = parts.cardStyle;
    _changeLanguageButton = parts.changeLanguage;
    _giftCodeButton = parts.giftCode;
    _saveEnergyButton = parts.saveEnergy;
    _scrollRect = parts.scroll;
    _versionNumberText = parts.version;
    _termsButton = parts.terms;
    _policyButton = parts.policy;
}

void OptionPopup::OnInit() {
    KRVO_BasePopup::OnInit();
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    const KRVO_Model& model = KRVO_Model::Instance();
    if (engine::Text* version = _versionNumberText.Get()) {
        version->SetText(model.Version());
    }
    // Set before the popup listens to the switch, so that nothing is applied again.
    if (KButton* energy = _saveEnergyButton.Get()) {
        energy->SetData(model.SaveEnergyMode());
    }
    const bool facebook = AccountManager::Instance().MyAccount.IsFacebook();
    auto show = [](const engine::Ref<engine::Button>& button, bool visible) {
        if (engine::Button* b = button.Get()) {
            // Set for both outcomes, so the state saved in the template doesn't matter.
            b->Object().SetActive(visible);
        }
    };
    show(_logoutButton, true);
    // A device login without Facebook sees both link buttons and no password change. A user-name
    // login without Facebook sees the password change and the Facebook link. An account already on
    // Facebook sees neither link button.
    show(_linkAccountButton, model.LoginType() == LOGIN_DEVICE && !facebook);
    show(_changePassButton, model.LoginType() == LOGIN_USER_NAME);
    show(_linkFacebookButton, !facebook);
}

// Taking a member function pointer lets one helper serve all the plain buttons. The lambda holds a
// raw this, so the subscription must not outlive the popup; it is kept in _subscriptions for that
// reason.
void OptionPopup::Bind(const engine::Ref<engine::Button>& button, void (OptionPopup::*handler)()) {
    if (engine::Button* b = button.Get()) {
        _subscriptions.Add(b->OnClick.Subscribe([this, handler] { (this->*handler)(); }));
    }
}

void OptionPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    Bind(_logoutButton, &OptionPopup::OnClickLogout);
    Bind(_linkFacebookButton, &OptionPopup::OnClickLinkFacebook);
    Bind(_policyButton, &OptionPopup::OnClickPolicy);
    Bind(_termsButton, &OptionPopup::OnClickTerms);
    Bind(_linkAccountButton, &OptionPopup::OnClickLinkAccount);
    Bind(_giftCodeButton, &OptionPopup::OnClickGiftCode);
    Bind(_cardStyleButton, &OptionPopup::OnClickCardStyle);
    Bind(_changeLanguageButton, &OptionPopup::OnClickChangeLanguage);
    Bind(_gotoAppInfo, &OptionPopup::OnClickStorePage);
    Bind(_changePassButton, &OptionPopup::OnClickChangePassword);
    Bind(_deleteUserButton, &OptionPopup::OnClickDeleteAccount);
    if (KButton* energy = _saveEnergyButton.Get()) {
        // Captures nothing and looks the controller up at each change, so it depends neither on
        // the popup nor on a stored pointer.
        _subscriptions.Add(energy->ValueChangeHandler.Subscribe([](bool on) {
            if (AppControl* controller = AppControl::Current()) {
                controller->SetSaveEnergyMode(on);
            }
        }));
    }
}

void OptionPopup::OnClickLogout() {
    if (AppControl* controller = AppControl::Current()) {
        controller->Logout();
    }
}

void OptionPopup::OnClickLinkFacebook() {
    // The answer can come after this popup is gone. The Ref then tests false, where a raw this
    // would dangle.
    engine::Ref<OptionPopup> self(this);
    ConfirmPopup::ShowPopup(LanguageManager::Get("confirm_link_facebook_title"),
                            LanguageManager::Get("confirm_link_facebook_content"),
                            [self](bool yes) {
                                AppControl* controller = AppControl::Current();
                                // A no leaves the settings open and unchanged.
                                if (!yes || controller == nullptr) {
                                    return;
                                }
                                // Only a link the backend accepted lets the next start log in with
                                // Facebook.
                                controller->TLinkFacebook({}, [] {
                                    // Looked up again, because this callback may run later than
                                    // the answer, when the controller found above may no longer be
                                    // there.
                                    if (AppControl* app = AppControl::Current()) {
                                        app->AppData().allowLoginFacebook = true;
                                        // Saved after the flag is set, so that the stored data
                                        // carries it to the next start.
                                        app->SaveAppData();
                                    }
                                });
                                // Runs without waiting for the link's result: the settings close
                                // on a yes whether or not the backend accepts.
                                if (self) {
                                    self->HidePopupSelf();
                                }
                            });
}

void OptionPopup::OnClickPolicy() {
    const auto& app = ConfigManager::Instance().App();
    // A missing configuration and an empty address end alike, with a warning in the log and no
    // page opened.
    if (!app || app->policyUrl.empty()) {
        engine::Log::Warning("OptionPopup: no policy address is configured");
        return;
    }
    WebHelper::OpenWebView(*this, app->policyUrl);
}

void OptionPopup::OnClickTerms() {
    // Accepting only closes it.
    FAQSPopup::ShowPopup({});
}

void OptionPopup::OnClickLinkAccount() {
    LinkAccountPopup::ShowPopup();
}

void OptionPopup::OnClickGiftCode() {
    GiftCodePopup::ShowPopup();
}

void OptionPopup::OnClickCardStyle() {
    CardStylePopup::ShowPopup();
    // This handler and the language one close the settings after opening the next popup; those for
    // linking an account, gift codes, the password and deletion leave them open.
    HidePopupSelf();
}

void OptionPopup::OnClickChangeLanguage() {
    // The language can be changed only away from a table. A seated player gets the controller's
    // notice instead, and the settings stay open.
    if (TableManager::Instance().Stage != TableStage::OutTable) {
        if (AppControl* controller = AppControl::Current()) {
            controller->ShowNotUseInGame();
        }
        return;
    }
    LanguagePopup::ShowPopup({}, false);
    HidePopupSelf();
}

void OptionPopup::OnClickStorePage() {
    const auto& version = ConfigManager::Instance().Version();
    // The version record must exist before its link is read, so the order of the two tests
    // matters.
    if (!version || version->Android.link.empty()) {
        engine::Log::Warning("OptionPopup: no store address is configured");
        return;
    }
    (void)platform::Services::UrlOpener().Open(version->Android.link);
}

void OptionPopup::OnClickChangePassword() {
    ChangePasswordPopup::ShowPopup();
}

void OptionPopup::OnClickDeleteAccount() {
    DeleteAccoutPopup::ShowPopup();
}

}  // namespace krvo
