// The options popup, the settings and account hub of every screen: version, the save-energy
// switch, language, card style, gift code, terms and policy pages, the store page, logout and
// the account actions (link a user name or Facebook, change the password, delete the account),
// each shown only where it applies to the login. Opened by the name OPTION_POPUP without data
// (the options button and the back key). Main thread only; the popup controller owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/KButton.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class OptionPopup : public KRVO_BasePopup {
public:
    static constexpr const char* OPTION_POPUP = "OptionPopup";
    // The login types the visibility rules read.
    static constexpr int32_t LOGIN_USER_NAME = 6;
    static constexpr int32_t LOGIN_DEVICE = 7;

    // Opens "Popups/OptionPopup" without data.
    static void ShowPopup();

    // What the template sets; any may be left out.
    struct Parts {
        engine::Button* linkFacebook = nullptr;
        engine::Button* linkAccount = nullptr;
        engine::Button* changePass = nullptr;
        engine::Button* logout = nullptr;
        engine::Button* gotoAppInfo = nullptr;
        engine::Button* deleteUser = nullptr;
        engine::Button* cardStyle = nullptr;
        engine::Button* changeLanguage = nullptr;
        engine::Button* giftCode = nullptr;
        KButton* saveEnergy = nullptr;
        engine::ScrollView* scroll = nullptr;
        engine::Text* version = nullptr;
        engine::Button* terms = nullptr;
        engine::Button* policy = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Bind(const engine::Ref<engine::Button>& button, void (OptionPopup::*handler)());
    void OnClickLogout();
    void OnClickLinkFacebook();
    void OnClickPolicy();
    void OnClickTerms();
    void OnClickLinkAccount();
    void OnClickGiftCode();
    void OnClickCardStyle();
    void OnClickChangeLanguage();
    void OnClickStorePage();
    void OnClickChangePassword();
    void OnClickDeleteAccount();

    engine::Ref<engine::Button> _linkFacebookButton;
    engine::Ref<engine::Button> _linkAccountButton;
    engine::Ref<engine::Button> _changePassButton;
    engine::Ref<engine::Button> _logoutButton;
    engine::Ref<engine::Button> _gotoAppInfo;
    engine::Ref<engine::Button> _deleteUserButton;
    engine::Ref<engine::Button> _cardStyleButton;
    engine::Ref<engine::Button> _changeLanguageButton;
    engine::Ref<engine::Button> _giftCodeButton;
    engine::Ref<KButton> _saveEnergyButton;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<engine::Text> _versionNumberText;
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<engine::Button> _policyButton;
};

}  // namespace krvo
