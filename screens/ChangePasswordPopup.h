// Changes the signed-in user-name account's password: checked here against the remembered
// login, then sent with the current password; on success the new one is remembered. Its button
// refuses taps while the request is out. Main thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screens/CredentialsPopup.h"

namespace krvo {

class ChangePasswordPopup : public CredentialsPopup {
public:
    static constexpr std::string_view NAME_POPUP = "ChangePasswordPopup";
    static constexpr size_t MIN_LENGTH = 6;

    static BasePopup* ShowPopup();
    static void HidePopup();

    // The key of the first failed input check against the stored password; none when the
    // change may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& current,
                                                               const std::string& newPassword,
                                                               const std::string& confirm,
                                                               const std::string& stored);

protected:
    [[nodiscard]] bool Ready() const override;
    [[nodiscard]] std::optional<std::string> Check(const std::string& current,
                                                   const std::string& newPassword,
                                                   const std::string& confirm) override;
    void Send(const std::string& current, const std::string& newPassword) override;
};

}  // namespace krvo
