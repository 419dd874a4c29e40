#include "economy/SignInWithAppleHelper.h"

#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

SignInWithAppleHelper& SignInWithAppleHelper::Instance() {
    static engine::RunLocal<SignInWithAppleHelper> instance;
    return instance.Get();
}

void SignInWithAppleHelper::Clear() {
    StorageManager::Remove(CLIENT_USER_KEY);
    StorageManager::Remove(USER_NAME_KEY);
}

}  // namespace krvo
