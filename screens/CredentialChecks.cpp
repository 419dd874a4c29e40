/*
 * Returns the message key of the first rule the entries break, or nothing when they pass, so a
 * form shows one error at a time.
 */
#include "screens/CredentialChecks.h"

#include "screens/AccountPopupSupport.h"

namespace krvo {

std::optional<std::string> CheckNewCredentials(const std::string& userName,
                                               const std::string& password,
                                               const std::string& confirm, size_t minLength) {
    if (userName.empty()) {
        return "message_error_user_name_no_input";
    }
    if (password.empty()) {
        return "message_error_password_no_input";
    }
    if (confirm.empty()) {
        return "message_error_confirm_password_no_input";
    }
    // The limit itself passes: with minLength 6, a length of 5 fails and 6 is accepted.
    if (account_popup::Length(userName) < minLength) {
        return "message_error_user_name_length";
    }
    if (account_popup::Length(password) < minLength) {
        return "message_error_password_length";
    }
    if (confirm != password) {
        return "message_error_confirm_password_not_same";
    }
    return std::nullopt;
}

}  // namespace krvo
