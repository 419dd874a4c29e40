/*
 * Wraps the platform's Facebook login service in callbacks and optional values. The helper stores
 * no token or user id itself: each question goes to the service again, so the answers follow a
 * login or logout at once. Login either answers from the current token or starts a routine that
 * waits for the service and then logs in. The graph requests check the shape of the JSON reply
 * before reading it.
 */
#include "economy/FacebookHelper.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace krvo {

namespace {

// Returns whatever token the service holds, without looking at its expiry; IsLoggedIn makes that
// check.
std::optional<std::string> CurrentToken() {
    if (auto token = platform::Services::FacebookLogin().CurrentAccessToken()) {
        return token->tokenString;
    }
    return std::nullopt;
}

}  // namespace

bool FacebookHelper::IsLoggedIn() const {
    platform::IFacebookLogin& login = platform::Services::FacebookLogin();
    if (!login.IsLoggedIn()) {
        return false;
    }
    const std::optional<platform::FacebookAccessToken> token = login.CurrentAccessToken();
    // The comparison is strict, so a token that expires at this very millisecond already counts as
    // expired. An empty token string fails as well.
    return token && !token->tokenString.empty() && token->expiresAtMs > engine::Clock::NowUtcMs();
}

// May return an expired token; call IsLoggedIn first when the token has to be usable.
std::optional<std::string> FacebookHelper::Token() const {
    return CurrentToken();
}

std::optional<std::string> FacebookHelper::UserId() const {
    if (auto token = platform::Services::FacebookLogin().CurrentAccessToken()) {
        return token->userId;
    }
    return std::nullopt;
}

// With a valid login the callback runs inside this call, before it returns, so the caller must
// have its own state ready beforehand.
void FacebookHelper::Login(const std::vector<std::string>& permissions,
                           std::function<void(std::optional<std::string>)> callback) {
    // An expired token would only be refused by the backend, so it takes a new login.
    if (IsLoggedIn()) {
        if (callback) {
            callback(Token());
        }
        return;
    }
    StartRoutine(LoginRoutine(permissions, std::move(callback)));
}

// The parameters are taken by value because the routine is suspended while it waits and outlives
// the arguments of Login; references would dangle after the first wait.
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
                // The token is read back from the service after the success, so the callback can
                // still receive none if the service holds no token by then.
                token = CurrentToken();
            } else if (result.outcome == platform::FacebookLoginOutcome::Cancelled) {
                engine::Log::Info("[Facebook] the login was cancelled");
            } else {
                engine::Log::Error("[Facebook] " + result.error);
            }
            // The callback runs for each of the outcomes. A cancelled login and a failed one both
            // arrive as none; only the log tells them apart.
            if (callback) {
                callback(token);
            }
        });
}

void FacebookHelper::LogOut() {
    platform::IFacebookLogin& login = platform::Services::FacebookLogin();
    // Before the service is initialised this does nothing, and the request is not kept for later.
    if (login.IsInitialized()) {
        login.LogOut();
    }
}

void FacebookHelper::GetUserName(std::function<void(const std::string&)> callback,
                                 std::function<void(const std::string&)> errorCallback) {
    platform::Services::FacebookLogin().GraphGet(
        "/me?fields=name",
        [callback = std::move(callback),
         errorCallback = std::move(errorCallback)](const platform::FacebookGraphResult& result) {
            if (!result.error.empty()) {
                if (errorCallback) {
                    errorCallback(result.error);
                }
                return;
            }
            // With exceptions switched off, malformed JSON gives a discarded value, which is not
            // an object, so it takes the same error path as a reply without a name.
            const nlohmann::json reply = nlohmann::json::parse(result.json, nullptr, false);
            if (!reply.is_object() || !reply.contains("name") || !reply["name"].is_string()) {
                if (errorCallback) {
                    errorCallback("dont have key [name]");
                }
                return;
            }
            if (callback) {
                callback(reply["name"].get<std::string>());
            }
        });
}

std::shared_ptr<std::vector<std::string>> FacebookHelper::GetFriendsPlayingThisGame() {
    // The caller and the pending request share the list, so it stays valid for the answer even if
    // the caller drops its copy. An error or a malformed reply leaves it empty, which looks the
    // same as an answer that has not come yet.
    auto friends = std::make_shared<std::vector<std::string>>();
    platform::Services::FacebookLogin().GraphGet(
        "/me/friends", [friends](const platform::FacebookGraphResult& result) {
            if (!result.error.empty()) {
                engine::Log::Warning("[Facebook] friends: " + result.error);
                return;
            }
            const nlohmann::json reply = nlohmann::json::parse(result.json, nullptr, false);
            if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
                return;
            }
            for (const nlohmann::json& entry : reply["data"]) {
                // An entry without a text id is skipped and the rest are still added.
                if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
                    friends->push_back(entry["id"].get<std::string>());
                }
            }
        });
    return friends;
}

void FacebookHelper::Share(const std::string& uri, const std::string& title,
                           const std::string& content, std::function<void(bool)> callback) {
    platform::Services::FacebookLogin().ShareLink(uri, title, content, std::move(callback));
}

}  // namespace krvo
