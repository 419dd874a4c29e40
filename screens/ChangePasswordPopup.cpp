/*
 * Checks and sends a password change. Check compares the input with the password kept in AppData
 * and yields a message key or nothing, and Send passes the change to AuthenticationManager. When
 * that succeeds with the popup still open, the new password replaces the stored one, so the next
 * Check compares with it.
 */
#include "screens/ChangePasswordPopup.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "screens/RememberAccountService.h"

namespace krvo {

using account_popup::Length;

BasePopup* ChangePasswordPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void ChangePasswordPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

// The first broken rule decides, in the order of the fields: with everything empty the answer is
// the key for the missing current password. nullopt means all rules hold.
std::optional<std::string> ChangePasswordPopup::CheckInput(const std::string& current,
                                                           const std::string& newPassword,
                                                           const std::string& confirm,
                                                           const std::string& stored) {
    if (current.empty()) {
        return "message_error_password_no_input";
    }
    if (Length(current) < MIN_LENGTH) {
        return "message_error_password_length";
    }
    if (newPassword.empty()) {
        return "message_error_new_password_no_input";
    }
    if (Length(newPassword) < MIN_LENGTH) {
        return "message_error_new_password_length";
    }
    if (confirm.empty()) {
        return "message_error_confirm_password_no_input";
    }
    if (confirm != newPassword) {
        return "message_error_confirm_password_not_same";
    }
    // Tested last, so a wrong current password is reported only once the new one and its
    // confirmation are in order.
    if (current != stored) {
        return "message_error_password_no_same";
    }
    return std::nullopt;
}

bool ChangePasswordPopup::Ready() const {
    return AppControl::Current() != nullptr;
}

std::optional<std::string> ChangePasswordPopup::Check(const std::string& current,
                                                      const std::string& newPassword,
                                                      const std::string& confirm) {
    // Uses the app controller without a test, so Ready must have returned true before.
    return CheckInput(current, newPassword, confirm,
                      AppControl::Current()->AppData().userData.password);
}

void ChangePasswordPopup::Send(const std::string& current, const std::string& newPassword) {
    engine::Ref<ChangePasswordPopup> self(this);
    // newPassword is copied into the callback, since the reference may be dead when the answer
    // comes.
    AuthenticationManager::Instance().TChangePassword(
        current, newPassword,
        [self, newPassword] {
            AppControl* app = AppControl::Current();
            if (!account_popup::StillOpen(self) || app == nullptr) {
                return;
            }
            AppData& data = app->AppData();
            data.userData.password = newPassword;
            app->SaveAppData();
            RememberAccountService::Instance().SaveAuto(data.userData.username, newPassword);
            account_popup::ShowNotice("message_change_password_complete", [self] {
                // The popup may be gone by the time the notice calls back.
                if (self) {
                    self->HidePopupSelf();
                }
            });
        },
        Failed());
}

}  // namespace krvo
