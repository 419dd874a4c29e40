#include "devserver/webservice/WebServiceServer.h"

#include <utility>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <fstream>
#include <future>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/WebServiceConnection.h"
#include "devserver/webservice/WebServiceHttp.h"
#include "devserver/webservice/WebServiceListener.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {

constexpr size_t kMaxRequestIdChars = 100;
constexpr size_t kMaxReceivedKept = 10000;

// ".AuthenticationRequest" answers ".AuthenticationResponse".
std::string ResponseClass(const std::string& requestClass) {
    constexpr std::string_view suffix = "Request";
    if (requestClass.size() > suffix.size() &&
        requestClass.compare(requestClass.size() - suffix.size(), suffix.size(), suffix) == 0)
        return requestClass.substr(0, requestClass.size() - suffix.size()) + "Response";
    return requestClass + "Response";
}

}  // namespace

WebServiceServer::WebServiceServer(WebServiceOptions options)
    : _options(std::move(options)),
      _store(std::make_unique<WebServiceStore>(_options.dataDir, _options.passwordIterations)),
      _http(std::make_unique<WebServiceHttp>(
          _options.dataDir, *_store,
          [this](const std::string& accountId, const std::string& key, Json data) {
              Push(accountId, key, std::move(data));
          })) {
    AssetBundleHandlers::SeedBorderBundle(_options.dataDir);
    RegisterBuiltInHandlers(_router);
    RegisterAccountHandlers(_router);
    // Registered later, these replace the first answers of the same requests.
    RegisterAuthHandlers(_router);
    RegisterConfigHandlers(_router);
    RegisterAccountServiceHandlers(_router);
    RegisterStartupHandlers(_router);
    RegisterBonusHandlers(_router);
    RegisterChatHandlers(_router);
    RegisterFriendHandlers(_router);
    RegisterGiftHandlers(_router);
    RegisterInboxHandlers(_router);
    RegisterLevelHandlers(_router);
    RegisterNewsHandlers(_router);
    RegisterPlayerHandlers(_router);
    RegisterTableHandlers(_router);
    RegisterShopHandlers(_router);
    RegisterVipHandlers(_router);
    RegisterSaveMoneyHandlers(_router);
    LoadLanguagePackage();
}

void WebServiceServer::LoadLanguagePackage() {
    if (_options.languagePackagePath.empty())
        return;
    std::ifstream in(_options.languagePackagePath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json package = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!in.good() && !in.eof())
        package = Json();
    if (!package.is_object() || !package.contains("version") || !package["version"].is_string() ||
        !package.contains("languages") || !package["languages"].is_object()) {
        engine::Log::Error("[Devserver] language package not usable: " +
                           _options.languagePackagePath.string());
        return;
    }
    _store->SetValue("language", package.dump());
    engine::Log::Info("[Devserver] language package " + package["version"].get<std::string>() +
                      " from " + _options.languagePackagePath.string());
}

WebServiceServer::~WebServiceServer() {
    Stop();
}

void WebServiceServer::Start() {
    if (_started)
        return;
    std::promise<void> ready;
    asio::post(_io.Context(), [&] {
        try {
            auto address = asio::ip::make_address(_options.address);
            auto main =
                std::make_shared<WebServiceListener>(*this, tcp::endpoint(address, _options.port));
            _listeners.push_back(main);
            _port = main->Port();
            if (_options.httpPort) {
                auto extra = std::make_shared<WebServiceListener>(
                    *this, tcp::endpoint(address, *_options.httpPort));
                _listeners.push_back(extra);
                _httpPort = extra->Port();
            }
            for (auto& listener : _listeners)
                listener->Start();
            ready.set_value();
        } catch (...) {
            _listeners.clear();
            ready.set_exception(std::current_exception());
        }
    });
    ready.get_future().get();
    _started = true;
    engine::Log::Info("[Devserver] web service on " + _options.address + ":" +
                      std::to_string(_port));
}

void WebServiceServer::Stop() {
    if (_stopped)
        return;
    _stopped = true;
    if (_started) {
        std::promise<void> done;
        asio::post(_io.Context(), [&] {
            for (auto& listener : _listeners)
                listener->Stop();
            for (auto& [id, connection] : _connections)
                connection->Drop();
            for (auto& [id, pending] : _handshaking)
                if (auto connection = pending.lock())
                    connection->Drop();
            done.set_value();
        });
        done.get_future().wait();
    }
    _io.Stop();
    _connections.clear();
    _handshaking.clear();
    _listeners.clear();
}

void WebServiceServer::Handshaking(const std::shared_ptr<WebServiceConnection>& connection) {
    _handshaking[connection->session.connectionId] = connection;
}

void WebServiceServer::Accepted(std::shared_ptr<WebServiceConnection> connection) {
    _handshaking.erase(connection->session.connectionId);
    _connections[connection->session.connectionId] = std::move(connection);
    _connectionCount = _connections.size();
}

void WebServiceServer::Ended(uint64_t connectionId) {
    _handshaking.erase(connectionId);
    auto it = _connections.find(connectionId);
    if (it == _connections.end())
        return;
    const std::string accountId = it->second->session.accountId;
    _connections.erase(it);
    _connectionCount = _connections.size();
    if (!accountId.empty())
        SessionChanged(accountId, "");
}

bool WebServiceServer::IsOnline(const std::string& accountId) const {
    std::lock_guard lock(_presenceMutex);
    return _signedIn.contains(accountId);
}

void WebServiceServer::SessionChanged(const std::string& before, const std::string& after) {
    bool left = false;
    bool came = false;
    {
        std::lock_guard lock(_presenceMutex);
        if (!before.empty()) {
            auto it = _signedIn.find(before);
            if (it != _signedIn.end() && --it->second == 0) {
                _signedIn.erase(it);
                left = true;
            }
        }
        if (!after.empty())
            came = ++_signedIn[after] == 1;
    }
    if (left)
        AnnouncePresence(*this, before, false);
    if (came)
        AnnouncePresence(*this, after, true);
}

void WebServiceServer::Push(std::string accountId, std::string messageKey, Json data) {
    asio::dispatch(_io.Context(), [this, accountId = std::move(accountId),
                                   messageKey = std::move(messageKey), data = std::move(data)] {
        std::string text =
            Json{{"@class", ".ScriptMessage"}, {"messageKey", messageKey}, {"data", data}}.dump();
        for (auto& [id, connection] : _connections)
            if (connection->session.accountId == accountId)
                connection->Send(text);
    });
}

void WebServiceServer::SetExperience(const std::string& accountId, const Json& experience) {
    {
        AccountProfiles profiles(_store->Db());
        auto lock = _store->Db().Lock();
        Json profile = profiles.Get(accountId);
        profile["experience"] = experience;
        profiles.Put(accountId, profile);
    }
    Push(accountId, "account_update_experience_msg", experience);
}

void WebServiceServer::PushToAll(std::string messageKey, Json data) {
    asio::dispatch(_io.Context(), [this, messageKey = std::move(messageKey),
                                   data = std::move(data)] {
        std::string text =
            Json{{"@class", ".ScriptMessage"}, {"messageKey", messageKey}, {"data", data}}.dump();
        for (auto& [id, connection] : _connections)
            connection->Send(text);
    });
}

void WebServiceServer::SetScript(std::string key, Script script) {
    std::lock_guard lock(_hookMutex);
    _scripts[std::move(key)] = std::move(script);
}

void WebServiceServer::SetRealtimeEndpoint(std::string host, uint16_t port) {
    std::lock_guard lock(_hookMutex);
    _realtimeEndpoint = RealtimeEndpoint{std::move(host), port};
}

std::optional<WebServiceServer::RealtimeEndpoint> WebServiceServer::ServedRealtimeEndpoint() const {
    std::lock_guard lock(_hookMutex);
    return _realtimeEndpoint;
}

void WebServiceServer::ClearScripts() {
    std::lock_guard lock(_hookMutex);
    _scripts.clear();
}

void WebServiceServer::DropConnections() {
    std::promise<void> done;
    asio::post(_io.Context(), [&] {
        for (auto& [id, connection] : _connections)
            connection->Drop();
        done.set_value();
    });
    done.get_future().wait();
}

std::vector<WebServiceServer::ReceivedFrame> WebServiceServer::Received() const {
    std::lock_guard lock(_hookMutex);
    return _received;
}

void WebServiceServer::ClearReceived() {
    std::lock_guard lock(_hookMutex);
    _received.clear();
}

size_t WebServiceServer::ConnectionCount() const {
    return _connectionCount;
}

void WebServiceServer::Record(ReceivedFrame frame) {
    if (!_options.recordFrames)
        return;
    std::lock_guard lock(_hookMutex);
    if (_received.size() >= kMaxReceivedKept)
        _received.erase(_received.begin());
    _received.push_back(std::move(frame));
}

std::optional<std::string> WebServiceServer::HandleFrame(ClientSession& session,
                                                         std::string_view text) {
    Json request = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!request.is_object()) {
        Record({session.connectionId, "", "", "", std::string(text)});
        return Json{{"@class", ".ErrorResponse"}, {"error", {{"code", "bad_json"}}}}.dump();
    }
    ReceivedFrame frame{session.connectionId, "", "", "", std::string(text)};
    auto cls = request.find("@class");
    auto rid = request.find("requestId");
    auto key = request.find("eventKey");
    if (cls != request.end() && cls->is_string())
        frame.requestClass = cls->get<std::string>();
    if (rid != request.end() && rid->is_string())
        frame.requestId = rid->get<std::string>();
    if (key != request.end() && key->is_string())
        frame.eventKey = key->get<std::string>();
    Record(frame);

    Json head = Json::object();
    if (frame.requestClass.empty()) {
        head["@class"] = ".ErrorResponse";
        if (!frame.requestId.empty())
            head["requestId"] = frame.requestId;
        head["error"] = {{"code", "missing_class"}};
        return head.dump();
    }
    head["@class"] = ResponseClass(frame.requestClass);
    if (rid == request.end() || !rid->is_string() || frame.requestId.empty() ||
        frame.requestId.size() > kMaxRequestIdChars) {
        head["error"] = {{"code", "invalid_requestId"}};
        return head.dump();
    }
    head["requestId"] = frame.requestId;

    Script script;
    {
        std::lock_guard lock(_hookMutex);
        auto it = _scripts.find(frame.requestClass == ".LogEventRequest" ? frame.eventKey
                                                                         : frame.requestClass);
        if (it != _scripts.end())
            script = it->second;
    }
    if (script) {
        auto members = script(request);
        if (!members)
            return std::nullopt;
        for (auto& [name, value] : members->items())
            head[name] = value;
        return head.dump();
    }

    // A request this account already had handled (a resend after a reconnect) gets the first
    // answer again instead of running twice.
    const std::string accountBefore = session.accountId;
    bool dedup = !accountBefore.empty() && frame.requestClass != ".ReconnectRequest";
    if (dedup) {
        if (auto stored = _store->HandledReply(accountBefore, frame.requestId))
            return *stored;
    }

    RequestContext context{request, session, *_store, *this};
    Json members;
    try {
        members = _router.Route(context);
    } catch (const RequestError& e) {
        members = Json::object();
        Json error = Json{{"code", e.Code()}};
        for (auto& [name, value] : e.Extra().items())
            error[name] = value;
        members["error"] = std::move(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Devserver] handler of ") + frame.requestClass + " " +
                           frame.eventKey + " failed: " + e.what());
        members = reply::Error("server_error");
    }
    if (session.accountId != accountBefore)
        SessionChanged(accountBefore, session.accountId);
    for (auto& [name, value] : members.items())
        head[name] = value;
    std::string out = head.dump();
    if (dedup)
        _store->RememberReply(accountBefore, frame.requestId, out);
    return out;
}

}  // namespace devserver
