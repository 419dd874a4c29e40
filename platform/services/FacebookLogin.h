// The Facebook sign-in as the app sees it: the current access token, a login with read
// permissions that the player may cancel, and the logout. Main thread only; the login's answer
// comes on a later frame, on the main thread.
//
// LocalFacebookLogin stands in for the Facebook SDK: it signs in one local user and hands out
// tokens of the local graph (LocalFacebookGraph), so the local backend can check them; it
// answers the graph requests "/me?fields=name" and "/me/friends" for a valid token, and its
// share-link dialog shares unless told otherwise. Tests script the outcome of the next logins
// (earned, cancelled, failed) and the answers of the next graph requests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FacebookGraph.h"

namespace platform {

struct FacebookAccessToken {
    std::string tokenString;
    std::string userId;
    int64_t expiresAtMs = 0;  // UTC milliseconds (engine::Clock)
};

enum class FacebookLoginOutcome { Success, Cancelled, Failed };

// A graph request's answer: the reply's JSON text, or the error's text.
struct FacebookGraphResult {
    std::string error;
    std::string json;
};

struct FacebookLoginResult {
    FacebookLoginOutcome outcome = FacebookLoginOutcome::Failed;
    std::string error;  // why it failed; never holds the token
};

class IFacebookLogin {
public:
    virtual ~IFacebookLogin() = default;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // Whether the SDK holds a login, expired or not.
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    [[nodiscard]] virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void LogIn(const std::vector<std::string>& permissions,
                       std::function<void(const FacebookLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // A GET of the graph with the current token, e.g. "/me?fields=name"; answered on a later
    // frame.
    virtual void GraphGet(const std::string& query,
                          std::function<void(const FacebookGraphResult&)> done) = 0;
    // The share-link dialog, with no picture; answered on a later frame.
    virtual void ShareLink(const std::string& uri, const std::string& title,
                           const std::string& content, std::function<void(bool shared)> done) = 0;
};

class LocalFacebookLogin final : public IFacebookLogin {
public:
    static constexpr const char* LOCAL_USER_ID = "100000000000001";
    static constexpr const char* LOCAL_USER_NAME = "Local Player";

    explicit LocalFacebookLogin(LocalFacebookGraph& graph = LocalFacebookGraph::Shared());

    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    [[nodiscard]] bool IsLoggedIn() const override { return _token.has_value(); }
    [[nodiscard]] std::optional<FacebookAccessToken> CurrentAccessToken() const override {
        return _token;
    }
    // The answer is posted to the main thread; a login started before an earlier one answered
    // is refused with a failure.
    void LogIn(const std::vector<std::string>& permissions,
               std::function<void(const FacebookLoginResult&)> done) override;
    // Also revokes the token at the local graph.
    void LogOut() override;
    void GraphGet(const std::string& query,
                  std::function<void(const FacebookGraphResult&)> done) override;
    void ShareLink(const std::string& uri, const std::string& title, const std::string& content,
                   std::function<void(bool shared)> done) override;

    // Test controls.
    void SetInitialized(bool initialized) { _initialized = initialized; }
    void SetUser(FacebookUser user) { _user = std::move(user); }
    void SetTokenLifetime(int64_t lifetimeMs) { _lifetimeMs = lifetimeMs; }
    // The outcomes of the next logins, in order; once used up every login succeeds.
    void ScriptNextLogin(FacebookLoginOutcome outcome) { _script.push_back(outcome); }
    [[nodiscard]] size_t LoginCount() const { return _loginCount; }
    [[nodiscard]] const std::vector<std::string>& LastPermissions() const {
        return _lastPermissions;
    }
    void SetFriends(std::vector<FacebookUser> friends) { _friends = std::move(friends); }
    // The answers of the next graph requests, in order, whatever they ask.
    void ScriptGraphAnswer(FacebookGraphResult answer) {
        _graphScript.push_back(std::move(answer));
    }
    [[nodiscard]] const std::vector<std::string>& GraphQueries() const { return _graphQueries; }
    [[nodiscard]] const std::vector<std::string>& SharedLinks() const { return _sharedLinks; }

private:
    LocalFacebookGraph& _graph;
    FacebookUser _user{LOCAL_USER_ID, LOCAL_USER_NAME};
    int64_t _lifetimeMs = LocalFacebookGraph::DEFAULT_LIFETIME_MS;
    bool _initialized = true;
    bool _pending = false;
    std::optional<FacebookAccessToken> _token;
    std::deque<FacebookLoginOutcome> _script;
    size_t _loginCount = 0;
    std::vector<std::string> _lastPermissions;
    std::vector<FacebookUser> _friends;
    std::deque<FacebookGraphResult> _graphScript;
    std::vector<std::string> _graphQueries;
    std::vector<std::string> _sharedLinks;
    // Read by posted answers, which may run after this stand-in was replaced.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
