// The app's side of the Facebook sign-in: the current access token, the login that hands the
// caller a token (or none when the player cancelled or it failed), the logout, the player's
// name and friends from the graph, and the share-link dialog. A component
// placed by the app's start (first copy wins, kept across scenes), which runs the login
// routine; main thread only. The token is a secret: it goes to the
// caller and the backend, never to the log.
#pragma once

#include <functional>
#include <memory>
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

    // The player's name from the graph; an error text, or "dont have key [name]" when the
    // answer has none.
    void GetUserName(std::function<void(const std::string&)> callback,
                     std::function<void(const std::string&)> errorCallback);
    // A new list at once, filled later with the ids of the player's friends who play.
    [[nodiscard]] std::shared_ptr<std::vector<std::string>> GetFriendsPlayingThisGame();
    // The share-link dialog with no picture; the callback hears whether it was shared.
    void Share(const std::string& uri, const std::string& title, const std::string& content,
               std::function<void(bool)> callback);

private:
    static engine::Routine LoginRoutine(std::vector<std::string> permissions,
                                        std::function<void(std::optional<std::string>)> callback);
};

}  // namespace krvo
