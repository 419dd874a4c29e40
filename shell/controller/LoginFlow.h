// The controller's logins and what follows them: the device, user-name, Facebook and Apple
// sign-ins and links, the failure messages, the routing once the web services are up (agency,
// new-player setup or home, then the realtime connection), and the logouts. Keeps the time of
// the last completed login. Owned by KRVO_Controller, which outlives it; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/QxData.h"
#include "foundation/LoginType.h"
#include "platform/engine/Clock.h"

namespace krvo {

class KRVO_Controller;
class RealtimeLink;

class LoginFlow {
public:
    using ErrorCodeCallback = std::function<void(const std::string&)>;

    LoginFlow(KRVO_Controller& controller, RealtimeLink& realtime)
        : _controller(controller), _realtime(realtime) {}

    // UTC milliseconds of the last completed web-service login; the earliest date before one.
    [[nodiscard]] int64_t LastLoginTime() const { return _lastLoginTime; }

    // Logs in again the way the player last did; the login view waits when there is none.
    void Login();
    void TLoginSystem();
    void TLoginUserName(const std::string& email, const std::string& password,
                        std::function<void()> callback, ErrorCodeCallback errorCallback);
    void TLoginFacebook(ErrorCodeCallback errorCallback);
    void TLink(const std::string& email, const std::string& password);
    // linked runs once the backend accepted the link.
    void TLinkFacebook(ErrorCodeCallback errorCallback, std::function<void()> linked);
    void ProcessLogin_New(LoginType loginType);
    void ProcessLoginFail(const std::optional<QxData>& errorData);
    void AfterInitWebserviceComplete();
    void AfterInitWebserviceFail();
    void AfterInternetError();
    void ProcessAfterSetupNewPlayer();
    void ProcessAfterInitService();
    void Logout();
    void LogoutFacebook();
    void LogoutByDeletedAccount();

private:
    // Hands a Facebook token to a login or to a link.
    void LoginFacebookWith(bool link, ErrorCodeCallback errorCallback,
                           std::function<void()> linked = {});
    void SendFacebookToken(bool link, const std::string& token, std::function<void()> linked);

    KRVO_Controller& _controller;
    RealtimeLink& _realtime;
    int64_t _lastLoginTime = engine::Clock::MIN_UTC_MS;
};

}  // namespace krvo
