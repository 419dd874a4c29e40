// One request to the web service with its reply callback, and the built-in request classes.
// A request carries a fresh request id and its "@class" as its first two members; setters add
// attributes in call order and return the request for chaining. Send hands it to the request
// controller, which owns it from then on. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/QorvexResponse.h"
#include "backend/QxDataRequest.h"

namespace krvo {

class QorvexRequest {
public:
    using Callback = std::function<void(const QorvexResponse&)>;

    explicit QorvexRequest(std::string requestClass);
    virtual ~QorvexRequest() = default;
    QorvexRequest(const QorvexRequest&) = default;
    QorvexRequest& operator=(const QorvexRequest&) = default;

    // The callback may run before Send returns (no connection and no session).
    void Send(Callback callback);
    // Calls the callback, when set, with a response over the reply.
    void ProceedResponse(const QxData& reply) const;

    [[nodiscard]] const std::string& RequestId() const { return requestId; }
    [[nodiscard]] const std::string& Class() const { return class_; }
    [[nodiscard]] const QxDataRequest& Data() const { return data; }

    // A random GUID: 36 characters, lower-case hexadecimal in groups 8-4-4-4-12.
    static std::string NewGuid();

    class DeviceAuthenticationRequest;
    class AuthenticationRequest;
    class RegistrationRequest;
    class FacebookConnectRequest;
    class ChangeUserDetailsRequest;
    class ConfigRequest;
    class LanguageRequest;
    class RemovePlayerDataRequest;
    class RestorePlayerDataRequest;
    class BanPlayerRequest;
    class ReconnectRequest;

protected:
    std::string requestId;
    std::string class_;
    QxDataRequest data;

private:
    Callback _callback;
};

class QorvexRequest::DeviceAuthenticationRequest : public QorvexRequest {
public:
    // Adds "deviceId": the platform's identifier of this device.
    DeviceAuthenticationRequest();
};

class QorvexRequest::AuthenticationRequest : public QorvexRequest {
public:
    AuthenticationRequest() : QorvexRequest(".AuthenticationRequest") {}
    AuthenticationRequest& setUserName(std::string v);
    AuthenticationRequest& setPassword(std::string v);
};

class QorvexRequest::RegistrationRequest : public QorvexRequest {
public:
    RegistrationRequest() : QorvexRequest(".RegistrationRequest") {}
    RegistrationRequest& setUserName(std::string v);
    RegistrationRequest& setPassword(std::string v);
    RegistrationRequest& setDisplayName(std::string v);
    RegistrationRequest& set_accountId(std::string v);
};

class QorvexRequest::FacebookConnectRequest : public QorvexRequest {
public:
    FacebookConnectRequest() : QorvexRequest(".FacebookConnectRequest") {}
    FacebookConnectRequest& set_accessToken(std::string v);
    FacebookConnectRequest& set_linkToCurrentPlayer(bool v);
};

class QorvexRequest::ChangeUserDetailsRequest : public QorvexRequest {
public:
    ChangeUserDetailsRequest() : QorvexRequest(".ChangeUserDetailsRequest") {}
    ChangeUserDetailsRequest& set_userName(std::string v);
    ChangeUserDetailsRequest& set_password(std::string v);
    ChangeUserDetailsRequest& set_displayName(std::string v);
    // The current password, which the backend checks before it accepts a new one.
    ChangeUserDetailsRequest& set_oldPassword(std::string v);
};

class QorvexRequest::ConfigRequest : public QorvexRequest {
public:
    ConfigRequest() : QorvexRequest(".ConfigRequest") {}
    ConfigRequest& setShortCode(std::string v);
};

class QorvexRequest::LanguageRequest : public QorvexRequest {
public:
    LanguageRequest() : QorvexRequest(".LanguageRequest") {}
    LanguageRequest& setVersion(std::string v);
};

class QorvexRequest::RemovePlayerDataRequest : public QorvexRequest {
public:
    RemovePlayerDataRequest() : QorvexRequest(".RemovePlayerDataRequest") {}
};

class QorvexRequest::RestorePlayerDataRequest : public QorvexRequest {
public:
    RestorePlayerDataRequest() : QorvexRequest(".RestorePlayerDataRequest") {}
    RestorePlayerDataRequest& set_targetId(std::string v);
    RestorePlayerDataRequest& set_restoreCode(std::string v);
};

class QorvexRequest::BanPlayerRequest : public QorvexRequest {
public:
    BanPlayerRequest() : QorvexRequest(".BanPlayerRequest") {}
    BanPlayerRequest& set_targetId(std::string v);
    BanPlayerRequest& set_time(int64_t v);
    BanPlayerRequest& set_message(std::string v);
};

class QorvexRequest::ReconnectRequest : public QorvexRequest {
public:
    ReconnectRequest() : QorvexRequest(".ReconnectRequest") {}
    ReconnectRequest& setAccessToken(std::string v);
};

}  // namespace krvo
