/*
 * Shows a ban's remaining time and acts on the notice's buttons. ShowPopup packs the account id
 * and the milliseconds into Args, and OnShow reads them back under the same keys. The CountDown
 * routine it starts then lowers _remainTime, redrawing through FormatRemainTime until it closes
 * the popup. No clock is consulted: the time left is what the one-second waits have counted.
 */
#include "screens/BanPopup.h"

#include <algorithm>
#include <cstdio>

#include "foundation/AppControl.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_FanPageFacebookHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Args.h"
#include "platform/engine/Text.h"
#include "ui/popups/GameMessage.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void BanPopup::ShowPopup(const std::string& accountId, int64_t remainTime) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(
            std::string(BAN_POPUP),
            engine::Args().Set("accountId", accountId).Set("remainTime", remainTime),
            PopupController::DEFAULT_DELAY);
    }
}

// 3,725,000 ms are 3725 s: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
// Parts of a second are dropped, so 86,399,999 ms give "23:59:59", and one millisecond more takes
// the day branch.
std::string BanPopup::FormatRemainTime(int64_t milliseconds) {
    milliseconds = std::max<int64_t>(milliseconds, 0);
    if (milliseconds >= DAY_MS) {
        return NumberFormat::N0(static_cast<double>(milliseconds) / DAY_MS);
    }
    const int64_t seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void BanPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table != nullptr) {
        _accountId = table->GetOr("accountId", "");
        // Missing keys fall back to an empty id and 0, and 0 makes CountDown close the popup after
        // its first frame.
        _remainTime = table->GetOr<int64_t>("remainTime", 0);
    }
    StartRoutine(CountDown());
}

engine::Routine BanPopup::CountDown() {
    co_await engine::Wait::Frame();
    while (_remainTime > 0) {
        // The second is taken off before the text is drawn, so 5000 ms start at "00:00:04"; a rest
        // below 1000 is clamped to 0. The last text, "00:00:00", stays for one more second before
        // the loop ends.
        _remainTime = std::max<int64_t>(_remainTime - 1000, 0);
        if (engine::Text* content = _contentText.Get()) {
            content->SetText(engine::text::ReplaceAll(LanguageManager::Get("ban_popup_content"),
                                                      "[TIME]", FormatRemainTime(_remainTime)));
        }
        co_await engine::Wait::Seconds(1.0);
    }
    HidePopupSelf();
}

void BanPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* logout = _logoutButton.Get()) {
        _subscriptions.Add(logout->OnClick.Subscribe([this] { OnClickLogoutButtonHandler(); }));
    }
    if (engine::Button* copy = _copyButton.Get()) {
        _subscriptions.Add(copy->OnClick.Subscribe([this] { OnClickCopyButtonHandler(); }));
    }
    if (engine::Button* contact = _contactButton.Get()) {
        _subscriptions.Add(contact->OnClick.Subscribe([this] { OnClickContactButtonHandler(); }));
    }
}

void BanPopup::OnClickLogoutButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        controller->Logout();
    }
}

void BanPopup::OnClickCopyButtonHandler() {
    EngineUtils::CopyToClipboard(_accountId);
    if (GameMessage* toast = GameMessage::Instance()) {
        toast->AddMessage(LanguageManager::Get("ID_COPY_TO_CLIPBOARD"));
    }
}

void BanPopup::OnClickContactButtonHandler() {
    if (KRVO_FanPageFacebookHelper* fanPage = KRVO_FanPageFacebookHelper::Instance()) {
        fanPage->OpenFanPage();
    }
}

}  // namespace krvo
