// A credentials popup for a new user name and password, both at least MinLength code points
// and the password confirmed. Main thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "screens/CredentialChecks.h"
#include "screens/CredentialsPopup.h"

namespace krvo {

template <size_t MinLength>
class NewAccountPopup : public CredentialsPopup {
public:
    // The shortest user name and password taken, in code points.
    static constexpr size_t MIN_LENGTH = MinLength;

    // The key of the first failed input check; none when the request may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& userName,
                                                               const std::string& password,
                                                               const std::string& confirm) {
        return CheckNewCredentials(userName, password, confirm, MIN_LENGTH);
    }

protected:
    [[nodiscard]] std::optional<std::string> Check(const std::string& userName,
                                                   const std::string& password,
                                                   const std::string& confirm) override {
        return CheckInput(userName, password, confirm);
    }
};

}  // namespace krvo
