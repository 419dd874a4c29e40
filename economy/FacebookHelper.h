// The Facebook sign-in glue (placeholder until the platform glue lands).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace krvo {

class FacebookHelper {
public:
    static FacebookHelper& Instance() {
        static FacebookHelper instance;
        return instance;
    }
    [[nodiscard]] bool IsLoggedIn() const { return false; }
    [[nodiscard]] std::optional<std::string> Token() const { return std::nullopt; }
    void Login(const std::vector<std::string>& /*permissions*/,
               std::function<void(std::optional<std::string>)> /*callback*/) {}
    void LogOut() {}
};

}  // namespace krvo
