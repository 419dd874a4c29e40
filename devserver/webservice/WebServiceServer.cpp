#include "devserver/webservice/WebServiceServer.h"

#include "devserver/webservice/AssetBundleHandlers.h"

// Boost 1.74 awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <fstream>
#include <future>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/RestfulService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using asio::use_awaitable;

namespace {

constexpr size_t kMaxHttpBodyBytes = 64 * 1024;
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

class WebServiceServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(WebServiceServer& server, uint64_t id, beast::tcp_stream stream)
        : _server(server),
          _ws(std::move(stream)),
          _tokens(server._options.requestBurst),
          _lastRefill(engine::Clock::Monotonic()) {
        session.connectionId = id;
    }

    ClientSession session;

    static asio::awaitable<void> Run(std::shared_ptr<Connection> self,
                                     http::request<http::string_body> upgrade) {
        auto& ws = self->_ws;
        try {
            ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            ws.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
                res.set(http::field::server, "krvo-devserver");
            }));
            ws.read_message_max(self->_server._options.maxFrameBytes);
            co_await ws.async_accept(upgrade, use_awaitable);
            self->_server.Accepted(self);
            for (;;) {
                beast::flat_buffer buffer;
                co_await ws.async_read(buffer, use_awaitable);
                if (!self->Admit()) {
                    if (++self->_refusedInRow >= self->_server._options.floodCloseAfter) {
                        self->Close(websocket::close_code::policy_error, "request flood");
                        continue;
                    }
                    self->Send(
                        Json{{"@class", ".ErrorResponse"}, {"error", {{"code", "rate_limited"}}}}
                            .dump());
                    continue;
                }
                self->_refusedInRow = 0;
                auto reply =
                    self->_server.HandleFrame(*self, beast::buffers_to_string(buffer.cdata()));
                if (reply)
                    self->Send(std::move(*reply));
            }
        } catch (const boost::system::system_error&) {
            // Closed, dropped, or a frame over the limit (Beast answers 1009 itself).
        }
        self->_server.Ended(self->session.connectionId);
    }

    void Send(std::string text) {
        if (_closing)
            return;
        _writes.push_back(std::move(text));
        Pump();
    }

    void Close(websocket::close_code code, std::string reason) {
        if (_closing)
            return;
        _closing = true;
        _ws.async_close(websocket::close_reason(code, reason),
                        [self = shared_from_this()](beast::error_code) {});
    }

    void Drop() {
        _closing = true;
        boost::system::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).socket().close(ignored);
    }

private:
    bool Admit() {
        const auto& o = _server._options;
        auto now = engine::Clock::Monotonic();
        double seconds = std::chrono::duration<double>(now - _lastRefill).count();
        _lastRefill = now;
        _tokens = std::min(o.requestBurst, _tokens + seconds * o.requestsPerSecond);
        if (_tokens < 1.0)
            return false;
        _tokens -= 1.0;
        return true;
    }

    void Pump() {
        if (_writing || _writes.empty())
            return;
        _writing = true;
        _ws.text(true);
        _ws.async_write(asio::buffer(_writes.front()),
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                            self->_writing = false;
                            if (ec) {
                                self->_writes.clear();
                                return;
                            }
                            self->_writes.pop_front();
                            self->Pump();
                        });
    }

    WebServiceServer& _server;
    websocket::stream<beast::tcp_stream> _ws;
    std::deque<std::string> _writes;
    bool _writing = false;
    bool _closing = false;
    double _tokens;
    std::chrono::steady_clock::time_point _lastRefill;
    int _refusedInRow = 0;
};

class WebServiceServer::Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(WebServiceServer& server, tcp::endpoint endpoint)
        : _server(server), _acceptor(server._io.Context()) {
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(asio::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen(asio::socket_base::max_listen_connections);
    }

    uint16_t Port() const { return _acceptor.local_endpoint().port(); }

    void Start() {
        asio::co_spawn(_server._io.Context(), Accept(shared_from_this()), asio::detached);
    }
    void Stop() {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
    }

private:
    static asio::awaitable<void> Accept(std::shared_ptr<Listener> self) {
        for (;;) {
            tcp::socket socket(self->_server._io.Context());
            try {
                co_await self->_acceptor.async_accept(socket, use_awaitable);
            } catch (const boost::system::system_error&) {
                co_return;  // closed
            }
            if (self->_server._connections.size() >= self->_server._options.maxConnections) {
                boost::system::error_code ignored;
                socket.close(ignored);
                continue;
            }
            socket.set_option(tcp::no_delay(true));
            asio::co_spawn(self->_server._io.Context(), Serve(self, std::move(socket)),
                           asio::detached);
        }
    }

    // Reads HTTP requests until one asks for the WebSocket upgrade; others get plain answers.
    static asio::awaitable<void> Serve(std::shared_ptr<Listener> self, tcp::socket socket) {
        beast::tcp_stream stream(std::move(socket));
        beast::flat_buffer buffer;
        try {
            for (;;) {
                stream.expires_after(std::chrono::seconds(30));
                http::request_parser<http::string_body> parser;
                parser.body_limit(kMaxHttpBodyBytes);
                co_await http::async_read(stream, buffer, parser, use_awaitable);
                auto request = parser.release();
                if (websocket::is_upgrade(request)) {
                    stream.expires_never();
                    uint64_t id = ++self->_server._nextConnectionId;
                    auto connection =
                        std::make_shared<Connection>(self->_server, id, std::move(stream));
                    co_await Connection::Run(connection, std::move(request));
                    co_return;
                }
                int status = 200;
                std::string body = self->_server.HandleHttp(
                    std::string(request.method_string()), std::string(request.target()),
                    std::string(request["token"]), request.body(), status);
                http::response<http::string_body> res{static_cast<http::status>(status),
                                                      request.version()};
                res.set(http::field::server, "krvo-devserver");
                res.set(http::field::content_type, "application/json");
                res.keep_alive(request.keep_alive());
                res.body() = std::move(body);
                res.prepare_payload();
                co_await http::async_write(stream, res, use_awaitable);
                if (!res.keep_alive())
                    break;
            }
        } catch (const boost::system::system_error&) {
        }
        boost::system::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    WebServiceServer& _server;
    tcp::acceptor _acceptor;
};

WebServiceServer::WebServiceServer(WebServiceOptions options)
    : _options(std::move(options)),
      _store(std::make_unique<WebServiceStore>(_options.dataDir, _options.passwordIterations)),
      _restful(std::make_unique<RestfulService>(
          *_store, [this](const std::string& accountId, const std::string& key, Json data) {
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
            auto main = std::make_shared<Listener>(*this, tcp::endpoint(address, _options.port));
            _listeners.push_back(main);
            _port = main->Port();
            if (_options.httpPort) {
                auto extra =
                    std::make_shared<Listener>(*this, tcp::endpoint(address, *_options.httpPort));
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
            done.set_value();
        });
        done.get_future().wait();
    }
    _io.Stop();
    _connections.clear();
    _listeners.clear();
}

void WebServiceServer::Accepted(std::shared_ptr<Connection> connection) {
    _connections[connection->session.connectionId] = std::move(connection);
    _connectionCount = _connections.size();
}

void WebServiceServer::Ended(uint64_t connectionId) {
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

std::optional<std::string> WebServiceServer::HandleFrame(Connection& connection,
                                                         std::string_view text) {
    Json request = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!request.is_object()) {
        Record({connection.session.connectionId, "", "", "", std::string(text)});
        return Json{{"@class", ".ErrorResponse"}, {"error", {{"code", "bad_json"}}}}.dump();
    }
    ReceivedFrame frame{connection.session.connectionId, "", "", "", std::string(text)};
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
    const std::string accountBefore = connection.session.accountId;
    bool dedup = !accountBefore.empty() && frame.requestClass != ".ReconnectRequest";
    if (dedup) {
        if (auto stored = _store->HandledReply(accountBefore, frame.requestId))
            return *stored;
    }

    RequestContext context{request, connection.session, *_store, *this};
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
    if (connection.session.accountId != accountBefore)
        SessionChanged(accountBefore, connection.session.accountId);
    for (auto& [name, value] : members.items())
        head[name] = value;
    std::string out = head.dump();
    if (dedup)
        _store->RememberReply(accountBefore, frame.requestId, out);
    return out;
}

std::string WebServiceServer::HandleHttp(const std::string& method, const std::string& target,
                                         const std::string& token, const std::string& body,
                                         int& status) {
    try {
        if (auto bundle = AssetBundleHandlers::Handle(_options.dataDir, method, target)) {
            status = bundle->status;
            return bundle->body;
        }
        auto answer = _restful->Handle(method, target, token, body);
        status = answer.status;
        return answer.body;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Devserver] HTTP ") + target + " failed: " + e.what());
        status = 500;
        return R"({"error":"server_error"})";
    }
}

}  // namespace devserver
