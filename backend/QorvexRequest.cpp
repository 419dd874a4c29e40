/*
 * Builds requests as ordered attributes and carries their callbacks. The constructor writes the id
 * and class, setters append to the same data, and Send passes a copy with the callback to the
 * controller. The controller later calls ProceedResponse on that copy, with the server's reply or
 * an error object made locally, and the callback gets it as a QorvexResponse.
 */
#include "backend/QorvexRequest.h"

#include <optional>
#include <string>

#include "backend/QorvexRequestController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/DeviceId.h"

namespace krvo {

// The id is kept both as a field and in the data: replies are matched against the field, while the
// server sees the data, so the two must stay equal.
QorvexRequest::QorvexRequest(std::string requestClass)
    : requestId(NewGuid()), class_(std::move(requestClass)) {
    data.AddString("requestId", requestId);
    data.AddString("@class", class_);
}

std::string QorvexRequest::NewGuid() {
    static const char* hex = "0123456789abcdef";
    uint64_t high = engine::Random::Next64();
    uint64_t low = engine::Random::Next64();
    // Version 4, variant 1, like any random GUID.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Hyphens precede digits 8, 12, 16 and 20. Digits 0 to 15 come from high and the rest from
        // low, top four bits first: digit 12 uses shift 12, where the version 4 was set, and digit
        // 16 uses shift 60 of low, so it is 8, 9, a or b.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            out += '-';
        uint64_t word = i < 16 ? high : low;
        int shift = 60 - 4 * (i % 16);
        out += hex[(word >> shift) & 15];
    }
    return out;
}

void QorvexRequest::Send(Callback callback) {
    // The callback must be set before the copy is made, or the copy would have none to call. The
    // copy is a plain QorvexRequest, which is enough while the derived classes add no fields of
    // their own.
    _callback = std::move(callback);
    // The controller owns what it sends; the caller's object keeps its ids for reading.
    auto owned = std::make_shared<QorvexRequest>(*this);
    // Frees the caller's object from whatever the callback captured; the controller's copy is now
    // the one that answers.
    _callback = nullptr;
    QorvexRequestController::Instance().PushRequestAsync(std::move(owned));
}

void QorvexRequest::ProceedResponse(const QxData& reply) const {
    if (!_callback)
        return;
    std::optional<QorvexResponse> response;
    try {
        response.emplace(reply);
    } catch (const std::exception& e) {
        // A reply we cannot read still answers the caller, so nobody waits for ever.
        engine::Log::Error(std::string("[Qorvex Error]: ") + e.what());
        response.emplace(QxData(Json{{"error", {{"code", "invalid_reply"}}}}));
    }
    // Called outside the try, so an exception from the callback reaches the caller of
    // ProceedResponse and is not mistaken for an unreadable reply, which would run the callback
    // twice.
    _callback(*response);
}

QorvexRequest::DeviceAuthenticationRequest::DeviceAuthenticationRequest()
    : QorvexRequest(".DeviceAuthenticationRequest") {
    data.AddString("deviceId", platform::DeviceId::Get());
}

// Defines a setter that returns the derived class, so a chain can go on with that class's other
// setters.
#define KRVO_STRING_SETTER(Class, Setter, Member)                       \
    QorvexRequest::Class& QorvexRequest::Class::Setter(std::string v) { \
        data.AddString(Member, std::move(v));                           \
        return *this;                                                   \
    }

KRVO_STRING_SETTER(AuthenticationRequest, setUserName, "userName")
KRVO_STRING_SETTER(AuthenticationRequest, setPassword, "password")
KRVO_STRING_SETTER(RegistrationRequest, setUserName, "userName")
KRVO_STRING_SETTER(RegistrationRequest, setPassword, "password")
KRVO_STRING_SETTER(RegistrationRequest, setDisplayName, "displayName")
KRVO_STRING_SETTER(RegistrationRequest, set_accountId, "accountId")
KRVO_STRING_SETTER(FacebookConnectRequest, set_accessToken, "accessToken")
KRVO_STRING_SETTER(ChangeUserDetailsRequest, set_userName, "userName")
KRVO_STRING_SETTER(ChangeUserDetailsRequest, set_password, "password")
KRVO_STRING_SETTER(ChangeUserDetailsRequest, set_displayName, "displayName")
KRVO_STRING_SETTER(ChangeUserDetailsRequest, set_oldPassword, "oldPassword")
KRVO_STRING_SETTER(ConfigRequest, setShortCode, "shortCode")
KRVO_STRING_SETTER(LanguageRequest, setVersion, "version")
KRVO_STRING_SETTER(RestorePlayerDataRequest, set_targetId, "targetId")
KRVO_STRING_SETTER(RestorePlayerDataRequest, set_restoreCode, "restoreCode")
KRVO_STRING_SETTER(BanPlayerRequest, set_targetId, "targetId")
KRVO_STRING_SETTER(BanPlayerRequest, set_message, "message")
KRVO_STRING_SETTER(ReconnectRequest, setAccessToken, "accessToken")

#undef KRVO_STRING_SETTER

QorvexRequest::FacebookConnectRequest&
QorvexRequest::FacebookConnectRequest::set_linkToCurrentPlayer(bool v) {
    data.AddBoolen("linkToCurrentPlayer", v);
    return *this;
}

QorvexRequest::BanPlayerRequest& QorvexRequest::BanPlayerRequest::set_time(int64_t v) {
    data.AddNumber("time", v);
    return *this;
}

}  // namespace krvo
