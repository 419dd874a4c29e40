// The Apple sign-in glue (placeholder until the platform glue lands).
#pragma once

namespace krvo {

class SignInWithAppleHelper {
public:
    static SignInWithAppleHelper& Instance() {
        static SignInWithAppleHelper instance;
        return instance;
    }
    void Clear() {}
};

}  // namespace krvo
