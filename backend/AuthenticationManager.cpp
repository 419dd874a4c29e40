/*
 * Signs players in, registers them and changes their login details. Each public T method fills one
 * kind of request and hands it to SendAuth, which sends it and turns the reply into one of two
 * callbacks. The class stores nothing from the reply, so a caller learns only whether the request
 * succeeded or which error came back.
 */
#include "backend/AuthenticationManager.h"

#include "backend/QorvexRequest.h"
#include "platform/engine/RunScope.h"

namespace krvo {

AuthenticationManager& AuthenticationManager::Instance() {
    static engine::RunLocal<AuthenticationManager> instance;
    return instance.Get();
}

void AuthenticationManager::SendAuth(QorvexRequest& request, Callback callback,
                                     ErrorObjectCallback errorCallback) {
    // The callbacks are moved into the lambda because the reply may come after this method has
    // returned. It holds no reference to the request, which is a local of the calling method.
    request.Send([callback = std::move(callback),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (QorvexHelper::IsOke(response)) {
            if (callback)
                callback();
        } else if (errorCallback) {
            // The error is read without a test of its own, so this relies on IsOke failing only
            // for a response that holds one.
            errorCallback(*response.error());
        }
    });
}

void AuthenticationManager::TLoginDeviceId(Callback callback, ErrorObjectCallback errorCallback) {
    QorvexRequest::DeviceAuthenticationRequest request;
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TLoginUserName(const std::string& email, const std::string& password,
                                           Callback callback, ErrorObjectCallback errorCallback) {
    QorvexRequest::AuthenticationRequest request;
    // The email is sent as the user name; registration and linking do the same, so one address
    // works for all three.
    request.setUserName(email).setPassword(password);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TRegister(const std::string& email, const std::string& password,
                                      Callback callback, ErrorObjectCallback errorCallback) {
    QorvexRequest::RegistrationRequest request;
    request.setUserName(email).setPassword(password);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TRegisterToTransfer(const std::string& email,
                                                const std::string& password,
                                                const std::string& accountId, Callback callback,
                                                ErrorObjectCallback errorCallback) {
    QorvexRequest::RegistrationRequest request;
    // Differs from TRegister only in naming an account id along with the new login.
    request.setUserName(email).setPassword(password).set_accountId(accountId);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TLinkEmailPass(const std::string& email, const std::string& password,
                                           Callback callback, ErrorObjectCallback errorCallback) {
    // Sets a user name and password through a change of user details, not a registration, and
    // sends no old password.
    QorvexRequest::ChangeUserDetailsRequest request;
    request.set_userName(email).set_password(password);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TChangePassword(const std::string& oldPassword,
                                            const std::string& password, Callback callback,
                                            ErrorObjectCallback errorCallback) {
    QorvexRequest::ChangeUserDetailsRequest request;
    // The old password goes along with the new one and the user name is left out, so this request
    // changes only the password.
    request.set_password(password).set_oldPassword(oldPassword);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TLoginFacebook(const std::string& token, Callback callback,
                                           ErrorObjectCallback errorCallback) {
    QorvexRequest::FacebookConnectRequest request;
    // False makes this a login of its own; TLinkFacebook sends the same request with true to
    // attach the Facebook account to the current player. Swapping the two values would swap the
    // meaning of the methods.
    request.set_accessToken(token).set_linkToCurrentPlayer(false);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

void AuthenticationManager::TLinkFacebook(const std::string& token, Callback callback,
                                          ErrorObjectCallback errorCallback) {
    QorvexRequest::FacebookConnectRequest request;
    request.set_accessToken(token).set_linkToCurrentPlayer(true);
    SendAuth(request, std::move(callback), std::move(errorCallback));
}

}  // namespace krvo
