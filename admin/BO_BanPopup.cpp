/*
 * Collects a ban length and a reason for one account and sends them through the admin service. The
 * id and handler travel from ShowPopup to OnShow in a table; the ban button converts the days to
 * milliseconds and sends them. Success opens a message whose callback closes this popup before
 * calling the handler.
 */
#include "admin/BO_BanPopup.h"

#include <algorithm>

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_BanPopup* BO_BanPopup::ShowPopup(const std::string& accountId, Handler handler) {
    return BO_PopupOpen::Show<BO_BanPopup>(
        NAME_POPUP, engine::Args().Set("accountId", accountId).Set("handler", std::move(handler)));
}

void BO_BanPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

// "3" gives 3 * 86,400,000 = 259,200,000 ms, while "5000" is cut to 3000 days, 259,200,000,000 ms.
// Text that does not parse gives 0, and a negative number keeps its sign down to -3000 days.
int64_t BO_BanPopup::BanMs(const std::string& daysText) {
    // Bounded first, so that no typed number overflows the milliseconds.
    const int64_t days = std::clamp(BO_Parse::Int64(daysText).value_or(0), -MAX_DAYS, MAX_DAYS);
    return days * DAY_MS;
}

void BO_BanPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    _accountId = table->GetOr("accountId", "");
    _handler = table->GetOr<Handler>("handler", {});
    if (engine::Text* id = _idText.Get()) {
        id->SetText("id:" + _accountId);
    }
}

void BO_BanPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_BanPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* forever = _foreverButton.Get()) {
        _subscriptions.Add(forever->OnClick.Subscribe([this] {
            // Only fills in the field; nothing is sent until the ban button is pressed, so the
            // number can still be changed.
            if (engine::InputField* days = _dayTimeInputField.Get()) {
                days->SetText(std::to_string(MAX_DAYS));
            }
        }));
    }
    if (engine::Button* ban = _banButton.Get()) {
        _subscriptions.Add(ban->OnClick.Subscribe([this] { Ban(); }));
    }
}

void BO_BanPopup::Ban() {
    const engine::InputField* days = _dayTimeInputField.Get();
    const engine::InputField* content = _contentInputField.Get();
    // The reply may come after the popup is destroyed; the callbacks then find a null reference,
    // and the handler is not called.
    engine::Ref<BO_BanPopup> self(this);
    BO_AdminService::Instance().System_Ban(
        _accountId, content != nullptr ? content->GetText() : "",
        BanMs(days != nullptr ? days->GetText() : ""),
        [self] {
            BO_MessagePopup::ShowPopup(
                "message", "Ban completed",
                [self] {
                    BO_BanPopup* popup = self.Get();
                    if (popup == nullptr) {
                        return;
                    }
                    // The handler is copied out first because the popup is hidden before it runs
                    // and its members should not be relied on after that.
                    Handler handler = popup->_handler;
                    popup->HidePopupSelf();
                    if (handler) {
                        handler();
                    }
                },
                0.3f);
        },
        nullptr);
}

}  // namespace krvo
