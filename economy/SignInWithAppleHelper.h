// The stored keys of the last Apple sign-in; no screen here starts an Apple sign-in, the logout
// only forgets them. Made on first use and kept for the whole run; main thread only.
#pragma once

#include <string_view>

namespace krvo {

class SignInWithAppleHelper {
public:
    static constexpr std::string_view CLIENT_USER_KEY = "SignInWithApple_ClientUserKey";
    static constexpr std::string_view USER_NAME_KEY = "SignInWithApple_UserName";

    [[nodiscard]] static SignInWithAppleHelper& Instance();

    // Removes both stored keys, so the next Apple sign-in runs in full.
    void Clear();
};

}  // namespace krvo
