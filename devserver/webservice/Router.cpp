/*
 * Turns one parsed request into reply members by looking up its handler and checking the session
 * first. The attr readers let a handler stop at a bad member by throwing RequestError, which Route
 * does not catch, so it reaches Route's caller. The reply helpers build the two reply shapes, and
 * the password methods prefer results prepared in the context over hashing on the spot.
 */
#include "devserver/webservice/Router.h"

#include <cmath>

#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

bool RequestContext::CheckPassword(const std::string& password, const std::string& stored) const {
    if (passwords != nullptr) {
        // The stored hash is part of the key, so a verdict prepared against another hash is not
        // found and the check is computed anew.
        auto found = passwords->verdicts.find({password, stored});
        if (found != passwords->verdicts.end())
            return found->second;
    }
    return WebServiceStore::CheckPassword(password, stored);
}

std::string RequestContext::HashPassword(const std::string& password) const {
    if (passwords != nullptr) {
        auto found = passwords->hashes.find(password);
        if (found != passwords->hashes.end())
            return found->second;
    }
    return store.HashPassword(password);
}

namespace attr {

std::string String(const Json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw RequestError(std::string("invalid_") + name);
    return it->get<std::string>();
}

std::string StringOr(const Json& request, const char* name, std::string fallback) {
    auto it = request.find(name);
    // Null counts as absent, but an empty string is a value and is returned as it is, not replaced
    // by the fallback.
    if (it == request.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw RequestError(std::string("invalid_") + name);
    return it->get<std::string>();
}

bool BoolOr(const Json& request, const char* name, bool fallback) {
    auto it = request.find(name);
    if (it == request.end() || it->is_null())
        return fallback;
    if (!it->is_boolean())
        throw RequestError(std::string("invalid_") + name);
    return it->get<bool>();
}

int64_t Int64(const Json& request, const char* name) {
    auto it = request.find(name);
    if (it != request.end()) {
        if (it->is_number_integer())
            return it->get<int64_t>();
        // 5.0 is read as 5, while 5.5, an infinity, null and the text "5" all end in the error
        // below.
        if (it->is_number_float()) {
            double v = it->get<double>();
            // 9.2e18 bounds what an int64 can hold.
            if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.2e18)
                return static_cast<int64_t>(v);
        }
    }
    throw RequestError(std::string("invalid_") + name);
}

int64_t Int64Or(const Json& request, const char* name, int64_t fallback) {
    auto it = request.find(name);
    if (it == request.end() || it->is_null())
        return fallback;
    return Int64(request, name);
}

}  // namespace attr

namespace reply {

Json Data(Json scriptData) {
    Json out = Json::object();
    out["scriptData"] = std::move(scriptData);
    return out;
}

Json Error(const std::string& code) {
    Json out = Json::object();
    out["error"] = Json{{"code", code}};
    return out;
}

}  // namespace reply

void Router::OnRequest(std::string requestClass, Handler handler, Access access) {
    // Registering a class again replaces both its handler and its access. An area that wraps a
    // request must therefore fetch the old handler first and pass the access it wants, since
    // RequestHandler does not return it.
    _requests[std::move(requestClass)] = Entry{std::move(handler), access};
}

void Router::OnEvent(std::string eventKey, Handler handler) {
    _events[std::move(eventKey)] = std::move(handler);
}

Router::Handler Router::RequestHandler(const std::string& requestClass) const {
    auto it = _requests.find(requestClass);
    // Calling an empty handler throws, so the caller has to test the result.
    return it == _requests.end() ? Handler() : it->second.handler;
}

Json Router::Route(RequestContext& context) const {
    // Throws when "@class" is absent or not a string; the caller must have checked it before
    // routing.
    const std::string& requestClass = context.request.at("@class").get_ref<const std::string&>();
    if (requestClass == ".LogEventRequest") {
        // The session is checked before the event key, so a client without a login gets the same
        // answer for known and unknown events.
        if (context.session.accountId.empty())
            return reply::Error("not_authenticated");
        auto key = context.request.find("eventKey");
        if (key == context.request.end() || !key->is_string())
            return reply::Error("invalid_eventKey");
        auto it = _events.find(key->get_ref<const std::string&>());
        if (it == _events.end())
            return reply::Error("unknown_event");
        return it->second(context);
    }
    auto it = _requests.find(requestClass);
    if (it == _requests.end())
        return reply::Error("unknown_request");
    if (it->second.access == Access::SignedIn && context.session.accountId.empty())
        return reply::Error("not_authenticated");
    return it->second.handler(context);
}

}  // namespace devserver
