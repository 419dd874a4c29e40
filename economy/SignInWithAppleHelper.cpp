/*
 * Signs a player in with Apple, trying the stored user id first and falling back to the full
 * sign-in when either key is absent or the credential check brings no user. Both paths end in
 * Store, which writes the id and display name that the next quick sign-in reads. Clear removes the
 * two keys and so sends the next attempt down the full path.
 */
#include "economy/SignInWithAppleHelper.h"

#include <utility>

#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/services/Services.h"

namespace krvo {

void SignInWithAppleHelper::SignInWithApple(UserCallback callback, ErrorCallback errorCallback) {
    if (!StorageManager::Exist(CLIENT_USER_KEY) || !StorageManager::Exist(USER_NAME_KEY)) {
        Login(std::move(callback), std::move(errorCallback));
        return;
    }
    const std::string userId = StorageManager::LoadString(CLIENT_USER_KEY);
    const std::string userName = StorageManager::LoadString(USER_NAME_KEY);
    // The answer comes on a later frame, so the lambda keeps its own strings and a Ref to test; it
    // is mutable so that the callbacks can be moved on into Login.
    platform::Services::AppleSignIn().GetCredentialState(
        userId, [self = engine::Ref<SignInWithAppleHelper>(this), userId, userName,
                 callback = std::move(callback), errorCallback = std::move(errorCallback)](
                    const platform::AppleSignInResult& result) mutable {
            if (!result.user) {
                if (SignInWithAppleHelper* helper = self.Get()) {
                    helper->Login(std::move(callback), std::move(errorCallback));
                } else if (errorCallback) {
                    // With the helper gone there is no fallback to start, so the caller gets the
                    // error of the credential check.
                    errorCallback(result.error);
                }
                return;
            }
            platform::AppleUserInfo user = *result.user;
            // The stored id and name replace those in the answer, so Store writes back the values
            // read above.
            user.userId = userId;
            user.displayName = userName;
            if (callback) {
                callback(user);
            }
            Store(user);
        });
}

void SignInWithAppleHelper::Login(UserCallback callback, ErrorCallback errorCallback) {
    platform::Services::AppleSignIn().Login(
        [callback = std::move(callback),
         errorCallback = std::move(errorCallback)](const platform::AppleSignInResult& result) {
            if (!result.user) {
                engine::Log::Error("Errors occurred: " + result.error);
                if (errorCallback) {
                    errorCallback(result.error);
                }
                return;
            }
            // Stored before the callback runs, so code in the callback already finds both keys.
            Store(*result.user);
            if (callback) {
                callback(*result.user);
            }
        });
}

void SignInWithAppleHelper::Store(const platform::AppleUserInfo& user) {
    StorageManager::Save(CLIENT_USER_KEY, user.userId);
    StorageManager::Save(USER_NAME_KEY, user.displayName);
}

void SignInWithAppleHelper::Clear() {
    StorageManager::Remove(CLIENT_USER_KEY);
    StorageManager::Remove(USER_NAME_KEY);
}

}  // namespace krvo
