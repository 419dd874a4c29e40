// Sign in with Apple as the app sees it: the full sign-in, which the player may cancel, and the
// quick check of a stored user id's credential. Main thread only; answers come on a later
// frame, on the main thread.
//
// LocalAppleSignIn stands in for the Apple service: it signs in one local user, remembers
// which user ids it has signed in, and answers a credential check for those; tests script the
// outcome of the next sign-ins and can revoke a user.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform {

struct AppleUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;  // a secret: for the backend only, never for a log
};

struct AppleSignInResult {
    std::optional<AppleUserInfo> user;  // none on an error
    std::string error;                  // why it failed; never holds the token
};

enum class AppleSignInOutcome { Success, Cancelled, Failed };

class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    virtual void Login(std::function<void(const AppleSignInResult&)> done) = 0;
    // The credential of a user id signed in before: the user's record again (its display name
    // may be empty, Apple gives it at the first sign-in only), or an error when the credential
    // is revoked or unknown.
    virtual void GetCredentialState(const std::string& userId,
                                    std::function<void(const AppleSignInResult&)> done) = 0;
};

class LocalAppleSignIn final : public IAppleSignIn {
public:
    static constexpr const char* LOCAL_USER_ID = "001234.local.apple.user";
    static constexpr const char* LOCAL_EMAIL = "player@privaterelay.local";
    static constexpr const char* LOCAL_NAME = "Local Apple Player";

    LocalAppleSignIn() = default;
    // Answers still posted are dropped.
    ~LocalAppleSignIn() override { *_alive = false; }
    LocalAppleSignIn(const LocalAppleSignIn&) = delete;
    LocalAppleSignIn& operator=(const LocalAppleSignIn&) = delete;

    void Login(std::function<void(const AppleSignInResult&)> done) override;
    void GetCredentialState(const std::string& userId,
                            std::function<void(const AppleSignInResult&)> done) override;

    // Test controls.
    void ScriptNextLogin(AppleSignInOutcome outcome) { _script.push_back(outcome); }
    void Revoke(const std::string& userId) { _known.erase(userId); }
    [[nodiscard]] size_t LoginCount() const { return _loginCount; }
    [[nodiscard]] size_t CredentialChecks() const { return _credentialChecks; }

private:
    void Answer(std::function<void(const AppleSignInResult&)> done, AppleSignInResult result);

    std::deque<AppleSignInOutcome> _script;
    std::set<std::string> _known;
    size_t _loginCount = 0;
    size_t _credentialChecks = 0;
    // Read by posted answers, which may run after this stand-in was replaced.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
