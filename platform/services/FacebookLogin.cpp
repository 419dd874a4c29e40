/*
 * Plays the Facebook login without a network: outcomes come from a script or default to success,
 * and tokens come from the graph given at construction. Calls are recorded at once, while answers
 * are posted to the main thread, so a callback does not run inside the call that took it. LogIn
 * stores the token that GraphGet needs and LogOut revokes.
 */
#include "platform/services/FacebookLogin.h"

#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/MainThread.h"

#include <nlohmann/json.hpp>

namespace platform {

// The graph is held by reference and must outlive this object.
LocalFacebookLogin::LocalFacebookLogin(LocalFacebookGraph& graph) : _graph(graph) {}

void LocalFacebookLogin::LogIn(const std::vector<std::string>& permissions,
                               std::function<void(const FacebookLoginResult&)> done) {
    ++_loginCount;
    _lastPermissions = permissions;
    FacebookLoginResult result;
    // The running login keeps its script entry and its answer; this call is still counted and its
    // permissions recorded. The posted answer touches no member, so it needs no check that the
    // object still exists.
    if (_pending) {
        result.error = "a login is already running";
        engine::MainThread::Post([done = std::move(done), result] {
            if (done) {
                done(result);
            }
        });
        return;
    }
    if (!_script.empty()) {
        result.outcome = _script.front();
        _script.pop_front();
    } else {
        result.outcome = FacebookLoginOutcome::Success;
    }
    if (result.outcome == FacebookLoginOutcome::Failed) {
        result.error = "the Facebook login failed";
    }
    _pending = true;
    // The player answers the login dialog on a later frame.
    engine::MainThread::Post(
        [this, alive = std::weak_ptr<bool>(_alive), done = std::move(done), result] {
            // Has to come before any member is touched, since the object may be gone by the time
            // this runs.
            if (alive.expired()) {
                return;
            }
            // Cleared before the callback, so that done may start another login.
            _pending = false;
            if (result.outcome == FacebookLoginOutcome::Success) {
                // The old token is revoked before it is replaced, so a new login leaves one valid
                // token. A cancelled or failed login keeps the earlier one.
                if (_token) {
                    _graph.Revoke(_token->tokenString);
                }
                const int64_t expiresAt = engine::Clock::NowUtcMs() + _lifetimeMs;
                _token =
                    FacebookAccessToken{_graph.IssueToken(_user, _lifetimeMs), _user.id, expiresAt};
            }
            if (done) {
                done(result);
            }
        });
}

void LocalFacebookLogin::LogOut() {
    if (_token) {
        _graph.Revoke(_token->tokenString);
    }
    _token.reset();
}

// The answer is settled now and only delivered later, so a LogOut in between does not change it. A
// scripted result goes first, even without a token.
void LocalFacebookLogin::GraphGet(const std::string& query,
                                  std::function<void(const FacebookGraphResult&)> done) {
    _graphQueries.push_back(query);
    FacebookGraphResult result;
    if (!_graphScript.empty()) {
        result = std::move(_graphScript.front());
        _graphScript.pop_front();
    } else if (!_token || !_graph.Me(_token->tokenString)) {
        result.error = "no valid access token";
    } else if (query == "/me?fields=name") {
        result.json = nlohmann::json{{"name", _user.name}, {"id", _user.id}}.dump();
    } else if (query == "/me/friends") {
        nlohmann::json data = nlohmann::json::array();
        for (const FacebookUser& user : _friends) {
            data.push_back({{"id", user.id}, {"name", user.name}});
        }
        result.json = nlohmann::json{{"data", data}}.dump();
    } else {
        result.error = "unknown graph path";
    }
    engine::MainThread::Post(
        [alive = std::weak_ptr<bool>(_alive), done = std::move(done), result = std::move(result)] {
            if (!alive.expired() && done) {
                done(result);
            }
        });
}

// The link is recorded at once, and sharing always succeeds; the answer is dropped if this object
// is gone by then.
void LocalFacebookLogin::ShareLink(const std::string& uri, const std::string& /*title*/,
                                   const std::string& /*content*/,
                                   std::function<void(bool shared)> done) {
    _sharedLinks.push_back(uri);
    engine::MainThread::Post([alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
        if (!alive.expired() && done) {
            done(true);
        }
    });
}

}  // namespace platform
