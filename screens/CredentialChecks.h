// The input checks that the registration and link popups share, in their order: each field
// filled, then the user name and the password long enough, then the confirmation equal.
// A pure function of the main thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace krvo {

[[nodiscard]] std::optional<std::string> CheckNewCredentials(const std::string& userName,
                                                             const std::string& password,
                                                             const std::string& confirm,
                                                             size_t minLength);

}  // namespace krvo
