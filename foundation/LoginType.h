// How the player logged in, as the app model stores it ("LoginType"). The controller's logins
// store TUserName, TLoginDevice or TLoginFacebook; LoginFacebook and SignInWithApple are still
// recognised at logout.
#pragma once

#include <cstdint>

namespace krvo {

enum class LoginType : int32_t {
    None = 0,
    LoginDevice = 1,
    LoginFacebook = 2,
    GameCenter = 3,
    GooglePlay = 4,
    SignInWithApple = 5,
    TUserName = 6,
    TLoginDevice = 7,
    TLoginFacebook = 8
};

}  // namespace krvo
