// Adds a user name and password to the signed-in guest: checked here, then linked; the login is
// remembered and, once the player closes the notice, the app logs in with it. Its button refuses
// taps while the request is out. Main thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screens/CredentialsPopup.h"

namespace krvo {

class LinkAccountPopup : public CredentialsPopup {
public:
    static constexpr std::string_view NAME_POPUP = "LinkAccountPopup";
    // The shortest user name and password taken, in code points.
    static constexpr size_t MIN_LENGTH = 4;

    static BasePopup* ShowPopup();
    static void HidePopup();

    // The key of the first failed input check; none when the request may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& userName,
                                                               const std::string& password,
                                                               const std::string& confirm);

protected:
    [[nodiscard]] std::optional<std::string> Check(const std::string& userName,
                                                   const std::string& password,
                                                   const std::string& confirm) override {
        return CheckInput(userName, password, confirm);
    }
    void Send(const std::string& userName, const std::string& password) override;
};

}  // namespace krvo
