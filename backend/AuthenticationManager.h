// Logs the app in to the web service (device, user name, Facebook), registers user-name
// accounts, links a user name or Facebook to the current player and changes the password. Each
// operation sends one built-in request and answers with a plain success callback or with the
// reply's whole error object. The web-service client, not this service, keeps the session token
// a login returns. Single instance made on first use; not registered with the service registry.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "backend/AuthDetail.h"
#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/RunScope.h"

namespace krvo {

struct AuthenticationDetail {
    bool synced = false;
};

class AuthenticationManager : public BaseServiceManager {
public:
    static constexpr const char* USER_BANNED = "player_banned";
    static constexpr const char* USER_NOT_EXIST = "user_not_exists";
    static constexpr const char* WRONG_PASSWORD = "password_not_correct";
    static constexpr const char* USER_EXISTED = "user_name_existed";

    using Callback = std::function<void()>;
    // The reply's "error" object itself, with every member the backend put in it.
    using ErrorObjectCallback = std::function<void(const QxData&)>;

    [[nodiscard]] static AuthenticationManager& Instance();

    AuthDetail AuthenToken;
    [[nodiscard]] bool HasToken() const { return !AuthenToken.token.empty(); }

    void TLoginDeviceId(Callback callback, ErrorObjectCallback errorCallback);
    void TLoginUserName(const std::string& email, const std::string& password, Callback callback,
                        ErrorObjectCallback errorCallback);
    void TRegister(const std::string& email, const std::string& password, Callback callback,
                   ErrorObjectCallback errorCallback);
    // Registers a user name for the old account to carry over.
    void TRegisterToTransfer(const std::string& email, const std::string& password,
                             const std::string& accountId, Callback callback,
                             ErrorObjectCallback errorCallback);
    // Adds a user-name login to the current player.
    void TLinkEmailPass(const std::string& email, const std::string& password, Callback callback,
                        ErrorObjectCallback errorCallback);
    // Sends the current password too; the backend changes nothing unless it matches.
    void TChangePassword(const std::string& oldPassword, const std::string& password,
                         Callback callback, ErrorObjectCallback errorCallback);
    void TLoginFacebook(const std::string& token, Callback callback,
                        ErrorObjectCallback errorCallback);
    void TLinkFacebook(const std::string& token, Callback callback,
                       ErrorObjectCallback errorCallback);

private:
    friend class engine::RunLocal<AuthenticationManager>;
    AuthenticationManager() = default;
    static void SendAuth(QorvexRequest& request, Callback callback,
                         ErrorObjectCallback errorCallback);
};

}  // namespace krvo
