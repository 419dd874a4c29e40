/*
 * Shows how long an account pending deletion can still be brought back, and runs the restore. The
 * static opener packs the target id, the code and the remaining time into arguments; OnShow
 * unpacks them and keeps the first two as members for the later request. A click then passes
 * through a confirmation to Restore, which keeps the loading popup up while the backend works.
 * Both of its callbacks have to close that loading popup, since nothing else here does.
 */
#include "screens/MessageTempleDeleteAccountPopup.h"

#include <algorithm>

#include "backend/SystemService.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimerManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/Text.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void MessageTempleDeleteAccountPopup::ShowPopup(const std::string& targetId,
                                                const std::string& restoreCode,
                                                int64_t remainRestoreExpireTime) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(NAME_POPUP),
                              engine::Args()
                                  .Set("targetId", targetId)
                                  .Set("restoreCode", restoreCode)
                                  .Set("remainRestoreExpireTime", remainRestoreExpireTime),
                              PopupController::DEFAULT_DELAY);
    }
}

void MessageTempleDeleteAccountPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(NAME_POPUP);
    }
}

int64_t MessageTempleDeleteAccountPopup::DaysLeft(int64_t remainRestoreExpireTime) {
    const int64_t remain = std::max<int64_t>(remainRestoreExpireTime, 0);
    // Rounds up by the remainder, so a started day counts as a whole one: 90,000,000 ms is 1 day
    // and 3,600,000 ms, giving 2, while exactly 86,400,000 gives 1. Adding DAY_MS - 1 before the
    // division could overflow for very large values.
    return remain / DAY_MS + (remain % DAY_MS != 0 ? 1 : 0);
}

void MessageTempleDeleteAccountPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Without arguments the members and the text stay as they were.
    if (table == nullptr) {
        return;
    }
    _targetId = table->GetOr("targetId", "");
    _restoreCode = table->GetOr("restoreCode", "");
    const int64_t remain = table->GetOr<int64_t>("remainRestoreExpireTime", 0);
    if (engine::RichText* content = _contentText.Get()) {
        content->SetText(engine::text::ReplaceAll(
            LanguageManager::Get("message_temple_delete_account_popup_content"), "[DAY]",
            std::to_string(DaysLeft(remain))));
    }
}

void MessageTempleDeleteAccountPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* restore = _restoreButton.Get()) {
        _subscriptions.Add(restore->OnClick.Subscribe([this] { OnClickRestoreButtonHandler(); }));
    }
}

void MessageTempleDeleteAccountPopup::OnClickRestoreButtonHandler() {
    // The answer comes later, so the callback holds a Ref and tests it: if the popup is gone by
    // then, nothing is restored.
    engine::Ref<MessageTempleDeleteAccountPopup> self(this);
    ConfirmPopup::ShowPopup(LanguageManager::Get("restore_account_confirm_title"),
                            LanguageManager::Get("restore_account_confirm_content"),
                            [self](bool yes) {
                                if (yes && self) {
                                    self->Restore();
                                }
                            });
}

void MessageTempleDeleteAccountPopup::Restore() {
    LoadingPopup::ShowPopup(true);
    // A refusal closes the loading popup at once and says why; the notice stays for a retry.
    SystemService::Instance().RestoreAccount(
        _targetId, _restoreCode,
        [] {
            // The notice closes at once, while the loading popup stays for COMPLETED_DELAY, one
            // second, and then gives way to the message. These callbacks capture nothing, so they
            // do not depend on the popup still being there.
            HidePopup();
            TimerManager::RunDelay(COMPLETED_DELAY, [] {
                LoadingPopup::HidePopup();
                MessagePopup::ShowPopup(LanguageManager::Get("message_title"),
                                        LanguageManager::Get("message_restore_account_completed"));
            });
        },
        [](const std::string& code) {
            LoadingPopup::HidePopup();
            if (AppControl* controller = AppControl::Current()) {
                controller->ShowErrorMessage(code);
            }
        });
}

}  // namespace krvo
