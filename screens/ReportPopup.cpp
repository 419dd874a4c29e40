/*
 * Shows the reported player, gathers the ticked reasons and the comment, and sends them once
 * CheckInput finds no error. The account arrives in the popup's arguments and is kept in _account
 * until the button is tapped. From then on the request lock bars further taps; a failure releases
 * it for another try, while a success ends in a notice that closes the popup.
 */
#include "screens/ReportPopup.h"

#include "backend/ReportService.h"
#include "platform/engine/Args.h"

namespace krvo {

BasePopup* ReportPopup::ShowPopup(const Account& account) {
    return account_popup::Open(NAME_POPUP, engine::Args().Set("account", account));
}

void ReportPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

std::optional<std::string> ReportPopup::CheckInput(const std::vector<std::string>& reasons,
                                                   const std::string& comment) {
    if (reasons.empty()) {
        return "message_error_report_no_choose";
    }
    const size_t length = account_popup::Length(comment);
    // An empty comment passes because it is optional: length 0 is accepted, 1 to 9 refused, 10
    // accepted.
    if (length > 0 && length < MIN_COMMENT) {
        return "message_error_report_comment_length";
    }
    return std::nullopt;
}

void ReportPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (const engine::Args* table = Table(data); table && table->Has("account")) {
        _account = table->Get<Account>("account");
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(_account);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(_account.name);
    }
}

void ReportPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* report = _reportButton.Get()) {
        _subscriptions.Add(report->OnClick.Subscribe([this] { OnClickReportButtonHandler(); }));
    }
}

std::vector<std::string> ReportPopup::Reasons() const {
    std::vector<std::string> reasons;
    auto ticked = [](const engine::Ref<engine::Toggle>& toggle) {
        // A toggle that is not set or is gone counts as not ticked.
        const engine::Toggle* t = toggle.Get();
        return t != nullptr && t->IsOn();
    };
    if (ticked(_chatToggle)) {
        reasons.emplace_back(ReportService::CHAT);
    }
    if (ticked(_gameplayToggle)) {
        reasons.emplace_back(ReportService::GAME_PLAY);
    }
    if (ticked(_nameToggle)) {
        reasons.emplace_back(ReportService::NAME);
    }
    return reasons;
}

void ReportPopup::OnClickReportButtonHandler() {
    if (_lock.Busy()) {
        return;
    }
    const std::vector<std::string> reasons = Reasons();
    const std::string comment = account_popup::TextOf(_otherInputField);
    if (auto error = CheckInput(reasons, comment)) {
        account_popup::ShowInputError(*error);
        return;
    }
    _lock.Lock();
    // The answer may come after the popup has gone, so the callbacks hold a Ref and test it
    // instead of using this.
    engine::Ref<ReportPopup> self(this);
    ReportService::Instance().Report(
        _account.Id(), reasons, comment,
        [self] {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            // The lock stays on while the notice is up, so the same report cannot be sent twice.
            account_popup::ShowNotice("message_report_completed", [self] {
                if (self) {
                    self->HidePopupSelf();
                }
            });
        },
        [self](const std::string& code) {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            self->_lock.Unlock();
            account_popup::ShowServerError(code);
        });
}

}  // namespace krvo
