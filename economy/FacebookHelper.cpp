#include "economy/FacebookHelper.h"

#include <utility>

#include "foundation/TimerManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/services/Services.h"

namespace krvo {

FacebookHelper& FacebookHelper::Instance() {
    static engine::RunLocal<FacebookHelper> instance;
    return instance.Get();
}

bool FacebookHelper::IsLoggedIn() const {
    platform::IFacebookLogin& login = platform::Services::FacebookLogin();
    if (!login.IsLoggedIn()) {
        return false;
    }
    const std::optional<platform::FacebookAccessToken> token = login.CurrentAccessToken();
    return token && !token->tokenString.empty() && token->expiresAtMs > engine::Clock::NowUtcMs();
}

std::optional<std::string> FacebookHelper::Token() const {
    if (auto token = platform::Services::FacebookLogin().CurrentAccessToken()) {
        return token->tokenString;
    }
    return std::nullopt;
}

std::optional<std::string> FacebookHelper::Id() const {
    if (auto token = platform::Services::FacebookLogin().CurrentAccessToken()) {
        return token->userId;
    }
    return std::nullopt;
}

void FacebookHelper::Login(const std::vector<std::string>& permissions,
                           std::function<void(std::optional<std::string>)> callback) {
    // An expired token would only be refused by the backend, so it takes a new login.
    if (IsLoggedIn()) {
        if (callback) {
            callback(Token());
        }
        return;
    }
    engine::RoutineHandle started = TimerManager::RunThread(LoginRoutine(permissions, callback));
    (void)started;
}

engine::Routine FacebookHelper::LoginRoutine(
    std::vector<std::string> permissions,
    std::function<void(std::optional<std::string>)> callback) {
    // Awaited as a named local: this compiler destroys a temporary awaiter twice.
    auto initialized =
        engine::Wait::Until([] { return platform::Services::FacebookLogin().IsInitialized(); });
    co_await initialized;
    platform::Services::FacebookLogin().LogIn(
        permissions, [callback = std::move(callback)](const platform::FacebookLoginResult& result) {
            std::optional<std::string> token;
            if (result.outcome == platform::FacebookLoginOutcome::Success) {
                token = Instance().Token();
            } else if (result.outcome == platform::FacebookLoginOutcome::Cancelled) {
                engine::Log::Info("[Facebook] the login was cancelled");
            } else {
                engine::Log::Error("[Facebook] " + result.error);
            }
            if (callback) {
                callback(token);
            }
        });
}

void FacebookHelper::LogOut() {
    platform::IFacebookLogin& login = platform::Services::FacebookLogin();
    if (login.IsInitialized()) {
        login.LogOut();
    }
}

}  // namespace krvo
