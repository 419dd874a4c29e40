// Maps a request to its handler: by "@class" for the built-in requests and by "eventKey" for
// ".LogEventRequest". Handlers run on the server's I/O thread, one request at a time, and
// return the reply members that follow "@class" and "requestId" ("scriptData" or "error").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace devserver {

using Json = nlohmann::ordered_json;

class WebServiceStore;
class WebServiceServer;

// What the server knows about one connection's client.
struct ClientSession {
    uint64_t connectionId = 0;
    std::string accountId;  // empty until a login or a resume
    std::string address;    // the peer's IP address
};

// Password work done ahead on the server's worker pool, so that no hashing runs on the I/O
// thread: verdicts on (password, stored hash) pairs and fresh hashes of new passwords.
struct PasswordWork {
    std::map<std::pair<std::string, std::string>, bool> verdicts;
    std::map<std::string, std::string> hashes;
};

struct RequestContext {
    const Json& request;
    ClientSession& session;
    WebServiceStore& store;
    WebServiceServer& server;
    const PasswordWork* passwords = nullptr;
    // Set by a handler whose reply holds a secret: the reply is answered once and not kept for
    // a resend of the same request.
    bool secretReply = false;

    // The prepared answers when there are, else computed here (slow: on the calling thread).
    [[nodiscard]] bool CheckPassword(const std::string& password, const std::string& stored) const;
    [[nodiscard]] std::string HashPassword(const std::string& password) const;
};

// Thrown by handlers to answer {"error":{"code": code}}; nothing is changed by the request.
class RequestError : public std::runtime_error {
public:
    explicit RequestError(std::string code, Json extra = Json::object())
        : std::runtime_error(code), _code(std::move(code)), _extra(std::move(extra)) {}
    [[nodiscard]] const std::string& Code() const { return _code; }
    [[nodiscard]] const Json& Extra() const { return _extra; }

private:
    std::string _code;
    Json _extra;
};

// Typed reads of request members. A wrong kind is a RequestError "invalid_<name>".
namespace attr {
std::string String(const Json& request, const char* name);  // required, non-empty
std::string StringOr(const Json& request, const char* name, std::string fallback);
bool BoolOr(const Json& request, const char* name, bool fallback);
// Accepts a JSON integer or a whole floating value (32-bit float text included).
int64_t Int64(const Json& request, const char* name);
int64_t Int64Or(const Json& request, const char* name, int64_t fallback);
}  // namespace attr

namespace reply {
Json Data(Json scriptData = Json::object());
Json Error(const std::string& code);
}  // namespace reply

class Router {
public:
    using Handler = std::function<Json(RequestContext&)>;
    enum class Access { Anyone, SignedIn };

    void OnRequest(std::string requestClass, Handler handler, Access access);
    // Event handlers always need a signed-in session.
    void OnEvent(std::string eventKey, Handler handler);

    // The handler of a built-in request, or an empty one; an area that adds a check before
    // a request wraps the handler registered so far.
    [[nodiscard]] Handler RequestHandler(const std::string& requestClass) const;

    // The reply members for the request; a missing handler or session answers an error.
    [[nodiscard]] Json Route(RequestContext& context) const;

private:
    struct Entry {
        Handler handler;
        Access access;
    };
    std::map<std::string, Entry, std::less<>> _requests;
    std::map<std::string, Handler, std::less<>> _events;
};

// The built-in requests and the first events; each area registers its own.
void RegisterBuiltInHandlers(Router& router);
void RegisterAccountHandlers(Router& router);
void RegisterAuthHandlers(Router& router);
void RegisterConfigHandlers(Router& router);
void RegisterAccountServiceHandlers(Router& router);
void RegisterStartupHandlers(Router& router);
void RegisterBonusHandlers(Router& router);
void RegisterChatHandlers(Router& router);
void RegisterFriendHandlers(Router& router);
void RegisterGiftHandlers(Router& router);
void RegisterInboxHandlers(Router& router);
void RegisterLevelHandlers(Router& router);
void RegisterNewsHandlers(Router& router);
void RegisterPlayerHandlers(Router& router);
void RegisterTableHandlers(Router& router);
void RegisterShopHandlers(Router& router);
void RegisterVipHandlers(Router& router);
void RegisterSaveMoneyHandlers(Router& router);
void RegisterMiniGameHandlers(Router& router);
void RegisterBorderHandlers(Router& router);
void RegisterTransferHandlers(Router& router);
// The staff events, each behind the staff gate; registered last, as it wraps the ban request.
void RegisterAdminHandlers(Router& router);
void RegisterAdsHandlers(Router& router);
void RegisterAgencyHandlers(Router& router);

// Tell an account's friends that it came online or left, or where it sits now.
void AnnouncePresence(WebServiceServer& server, const std::string& accountId, bool online);
void AnnounceTableStatus(WebServiceServer& server, const std::string& accountId);

}  // namespace devserver
