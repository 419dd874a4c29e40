// Sign in with Apple: the quick sign-in from the stored user id when its credential still
// holds, else the full sign-in, and the stored keys of the last sign-in, which the logout
// forgets. No screen starts an Apple sign-in. A component placed by the app's start (first
// copy wins, kept across scenes); main thread only; answers come on a later frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/SingletonTemplate.h"
#include "platform/services/AppleSignIn.h"

namespace krvo {

class SignInWithAppleHelper : public SingletonTemplate<SignInWithAppleHelper> {
public:
    static constexpr std::string_view CLIENT_USER_KEY = "SignInWithApple_ClientUserKey";
    static constexpr std::string_view USER_NAME_KEY = "SignInWithApple_UserName";

    using UserCallback = std::function<void(const platform::AppleUserInfo&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    // With both keys stored, the stored user's credential; a failed check falls back to the
    // full sign-in. The user comes with the stored display name, and both keys are stored
    // again.
    void SignInWithApple(UserCallback callback, ErrorCallback errorCallback);
    // The full sign-in; stores the user id and display name of a success.
    void Login(UserCallback callback, ErrorCallback errorCallback);
    // Removes both stored keys, so the next Apple sign-in runs in full.
    void Clear();

private:
    static void Store(const platform::AppleUserInfo& user);
};

}  // namespace krvo
