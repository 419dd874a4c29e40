#include "economy/SignInWithAppleHelper.h"

#include "foundation/StorageManager.h"

namespace krvo {

void SignInWithAppleHelper::Clear() {
    StorageManager::Remove(CLIENT_USER_KEY);
    StorageManager::Remove(USER_NAME_KEY);
}

}  // namespace krvo
