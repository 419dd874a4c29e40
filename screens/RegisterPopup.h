// The registration popup: a new user name and password, checked here and then registered; the new
// account is remembered and logged in. Its button refuses taps while the request is out. Main
// thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screens/CredentialsPopup.h"

namespace krvo {

class RegisterPopup : public CredentialsPopup {
public:
    static constexpr std::string_view NAME_POPUP = "RegisterPopup";
    // The shortest user name and password taken, in code points.
    static constexpr size_t MIN_LENGTH = 6;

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
