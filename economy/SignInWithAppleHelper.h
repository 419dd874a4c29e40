// The stored keys of the last Apple sign-in; no screen here starts an Apple sign-in, the logout
// only forgets them. A component placed by the app's start (first copy wins, kept across
// scenes); main thread only.
#pragma once

#include <string_view>

#include "foundation/SingletonTemplate.h"

namespace krvo {

class SignInWithAppleHelper : public SingletonTemplate<SignInWithAppleHelper> {
public:
    static constexpr std::string_view CLIENT_USER_KEY = "SignInWithApple_ClientUserKey";
    static constexpr std::string_view USER_NAME_KEY = "SignInWithApple_UserName";

    // Removes both stored keys, so the next Apple sign-in runs in full.
    void Clear();
};

}  // namespace krvo
