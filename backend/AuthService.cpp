/*
 * Sends each login as a form post through the shared WebserviceManager, which passes its typed
 * reply to the caller's callback; without a manager nothing is sent and the callback is never
 * called.
 */
#include "backend/AuthService.h"

namespace krvo {

void AuthService::LoginByDeviceId(const std::string& deviceId, Callback callback) {
    if (WebserviceManager* registry = WebserviceManager::Instance())
        registry->Load<AuthDetail>("/login", RestfulLoader::Form{{"deviceId", deviceId}},
                                   HTTPMethod::POST, std::move(callback));
}

void AuthService::LoginByFacebook(const std::string& token, Callback callback) {
    if (WebserviceManager* registry = WebserviceManager::Instance())
        registry->Load<AuthDetail>("/login/facebook", RestfulLoader::Form{{"facebookToken", token}},
                                   HTTPMethod::POST, std::move(callback));
}

}  // namespace krvo
