// The two logins of the plain-HTTP service. Nothing in the app calls them; they answer the
// typed response of WebserviceManager::Load. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "backend/AuthDetail.h"
#include "backend/WebserviceManager.h"

namespace krvo {

class AuthService {
public:
    using Callback = std::function<void(const ServiceResponse<AuthDetail>&)>;

    // POST "/login" with the form field "deviceId".
    static void LoginByDeviceId(const std::string& deviceId, Callback callback);
    // POST "/login/facebook" with the form field "facebookToken".
    static void LoginByFacebook(const std::string& token, Callback callback);
};

}  // namespace krvo
