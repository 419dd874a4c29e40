/*
 * Plays the sign-in service locally: each call settles its result at once, from the script or the
 * set of known users, and Answer posts it to the main thread, so the callback does not run inside
 * the call.
 */
#include "platform/services/AppleSignIn.h"

#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"

namespace platform {

void LocalAppleSignIn::Answer(std::function<void(const AppleSignInResult&)> done,
                              AppleSignInResult result) {
    engine::MainThread::Post([alive = _alive, done = std::move(done), result = std::move(result)] {
        // Tested when the post runs, so a flag cleared in the meantime drops the answer; an empty
        // callback is skipped.
        if (*alive && done)
            done(result);
    });
}

void LocalAppleSignIn::Login(std::function<void(const AppleSignInResult&)> done) {
    ++_loginCount;
    AppleSignInOutcome outcome = AppleSignInOutcome::Success;
    // Each login uses up one scripted outcome; with none left it succeeds.
    if (!_script.empty()) {
        outcome = _script.front();
        _script.pop_front();
    }
    AppleSignInResult result;
    if (outcome == AppleSignInOutcome::Cancelled) {
        result.error = "the player cancelled the sign-in";
    } else if (outcome == AppleSignInOutcome::Failed) {
        result.error = "the sign-in failed";
    } else {
        // Makes later GetCredentialState calls accept this id; a cancelled or failed login adds
        // nothing.
        _known.insert(LOCAL_USER_ID);
        result.user = AppleUserInfo{LOCAL_USER_ID, LOCAL_EMAIL, LOCAL_NAME,
                                    "apple-local-" + std::to_string(engine::Random::Next64())};
    }
    Answer(std::move(done), std::move(result));
}

void LocalAppleSignIn::GetCredentialState(const std::string& userId,
                                          std::function<void(const AppleSignInResult&)> done) {
    ++_credentialChecks;
    AppleSignInResult result;
    if (_known.contains(userId)) {
        // The name is left blank here, unlike after Login.
        result.user = AppleUserInfo{userId, LOCAL_EMAIL, "",
                                    "apple-local-" + std::to_string(engine::Random::Next64())};
    } else {
        result.error = "the credential is revoked or unknown";
    }
    Answer(std::move(done), std::move(result));
}

}  // namespace platform
