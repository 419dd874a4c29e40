// The app's side of the Facebook sign-in: the current access token, the login that hands the
// caller a token (or none when the player cancelled or it failed) and the logout. A component
// placed by the app's start (first copy wins, kept across scenes), which runs the login
// routine; main thread only. The token is a secret: it goes to the
// caller and the backend, never to the log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonTemplate.h"
#include "platform/engine/Routine.h"

namespace krvo {

class FacebookHelper : public SingletonTemplate<FacebookHelper> {
public:
    // The read permissions of a login unless the caller names others.
    static inline std::vector<std::string> permitions{"public_profile", "email"};

    // Logged in with a non-empty token whose expiry lies after now.
    [[nodiscard]] bool IsLoggedIn() const;
    [[nodiscard]] std::optional<std::string> Token() const;
    // The Facebook user id of the current token.
    [[nodiscard]] std::optional<std::string> UserId() const;

    // With a valid login, calls back at once with its token; otherwise waits until the
    // Facebook layer is initialised, logs in with the permissions and calls back on a later
    // frame with the token, or with none when the login failed or was cancelled.
    void Login(const std::vector<std::string>& permissions,
               std::function<void(std::optional<std::string>)> callback);
    // Logs out of Facebook when the Facebook layer is initialised.
    void LogOut();

private:
    static engine::Routine LoginRoutine(std::vector<std::string> permissions,
                                        std::function<void(std::optional<std::string>)> callback);
};

}  // namespace krvo
