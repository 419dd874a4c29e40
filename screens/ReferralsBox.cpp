/*
 * Copies the player's invite code from the friend manager at init and uses that copy for the
 * label, the clipboard, the toast and the shared text. A code that changes in the manager later
 * does not reach this box until init runs again.
 */
#include "screens/ReferralsBox.h"

#include "backend/ConfigManager.h"
#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/services/Services.h"
#include "ui/popups/GameMessage.h"

namespace krvo {

void ReferralsBox::SetParts(const Parts& parts) {
    _inviteCodeText = parts.inviteCodeText;
    _redeemChipBox = parts.redeemChipBox;
    _copyButton = parts.copyButton;
    _shareButton = parts.shareButton;
    _inviteCodeInputField = parts.inviteCodeInputField;
    submitButton = parts.submitButton;
}

// Looks for the mark once, so a second "[CODE]" in the same text would stay as it is, and a text
// without the mark comes back unchanged. With the code AB12, "Use [CODE]" becomes "Use AB12".
std::string ReferralsBox::WithCode(std::string_view key) const {
    std::string text = LanguageManager::Get(key);
    const std::string mark = "[CODE]";
    if (auto at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), _inviteCode);
    }
    return text;
}

void ReferralsBox::OnInit() {
    BaseView::OnInit();
    // Must come before the label is set, because WithCode reads this member.
    _inviteCode = FriendManager::Instance().InviteCode;
    if (ChipBox* chips = _redeemChipBox.Get()) {
        const auto& bonus = ConfigManager::Instance().BonusConfig();
        chips->UpdateData(bonus ? bonus->inviteFriendBonusChip : 0);
    }
    if (engine::Text* text = _inviteCodeText.Get()) {
        text->SetText(WithCode("REFERRALS_POPUP_INVITE_CODE"));
    }
}

void ReferralsBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* copy = _copyButton.Get()) {
        _subscriptions.Add(copy->OnClick.Subscribe([this] {
            // The clipboard gets the bare code, not the localised sentence, so it can be pasted
            // straight into a code field.
            EngineUtils::CopyToClipboard(_inviteCode);
            if (GameMessage* toasts = GameMessage::Instance()) {
                toasts->AddMessage(WithCode("REFERRALS_POPUP_COPIED"));
            }
        }));
    }
    if (engine::Button* share = _shareButton.Get()) {
        _subscriptions.Add(share->OnClick.Subscribe([this] {
            platform::Services::ShareSheet().ShareText(WithCode("REFERRALS_POPUP_IMVITE_CONTENT"),
                                                       {});
        }));
    }
    if (engine::Button* submit = submitButton.Get()) {
        _subscriptions.Add(submit->OnClick.Subscribe([] {}));
    }
}

}  // namespace krvo
