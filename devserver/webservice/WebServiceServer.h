// The local web-service backend: a Beast WebSocket endpoint that speaks the client's wire
// format (binary or text JSON frames in, text frames out, "@class" on every reply, pushes as
// ".ScriptMessage"), with sessions, a router, SQLite records, request-id deduplication, limits
// on frame size and request rate, and the plain-HTTP paths on the same listener.
// It runs on its own I/O thread. Public methods may be called from any thread; handlers and
// scripts run on the server's thread. The server owns its store, router, listeners and
// connections; WebServiceListener, WebServiceHttp and WebServiceConnection are its parts.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>

#include "devserver/CardTablePresence.h"
#include "devserver/webservice/LoginThrottle.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/net/IoThread.h"

namespace devserver {

class WebServiceConnection;
class WebServiceHttp;
class WebServiceListener;
class WorldChatRoom;

struct WebServiceOptions {
    std::string address = "127.0.0.1";
    uint16_t port = 3000;  // 0 picks a free port
    // A second listener for the plain-HTTP paths (the client's loader uses its own port);
    // both listeners serve both kinds.
    std::optional<uint16_t> httpPort;
    std::filesystem::path dataDir = "devserver-data";
    size_t maxFrameBytes = 64 * 1024;
    // Token bucket per connection: a burst, then this many requests per second.
    double requestsPerSecond = 50;
    double requestBurst = 100;
    // Refused requests in a row before the connection is closed (policy violation).
    int floodCloseAfter = 200;
    // Sockets at once (WebSocket and plain HTTP), in all and from one address.
    size_t maxConnections = 2000;
    size_t maxConnectionsPerAddress = 200;
    // Unsent bytes a connection may hold before it is dropped (a client that does not read).
    size_t maxQueuedBytes = 4 << 20;
    // Replies remembered for repeated request ids: at most this many, none older.
    size_t maxHandledReplies = 10000;
    std::chrono::milliseconds handledReplyAge{3'600'000};
    // A session token unused this long stops working.
    std::chrono::milliseconds sessionIdlePeriod{30LL * 24 * 3'600'000};
    int passwordIterations = 100000;
    // Threads that hash and check passwords, off the I/O thread.
    int passwordWorkers = 2;
    // Failed password checks allowed per account and per address within a window.
    int loginFailuresPerAccount = 10;
    int loginFailuresPerAddress = 30;
    std::chrono::milliseconds loginFailureWindow{60'000};
    // A table id a client names is at most this long.
    size_t maxTableIdBytes = 64;
    // Text a client chose (request class, event key) in a log line is cut to this many bytes.
    size_t maxLoggedBytes = 120;
    // Out of file descriptors: the accept loop waits this long, doubling up to the most.
    std::chrono::milliseconds acceptRetryFirst{10};
    std::chrono::milliseconds acceptRetryMost{1000};
    // Test hook, called at the marked points between the steps of chip-moving handlers (a
    // test ends the process there to show that a claim is applied whole or not at all).
    std::function<void(std::string_view point)> stepHook;
    // Keep the frames received for Received() (tests): off by default, since they carry
    // passwords and tokens.
    bool recordFrames = false;
    // The store's public key (PEM) that purchase receipts are checked with; empty: every
    // receipt is refused.
    std::string storePublicKeyPem;
    // The language package to serve ({"version", "languages"}); empty: the stored one.
    std::filesystem::path languagePackagePath;
    // Chips a new guest account starts with (a local run's player can then sit at a variant's
    // table at once); credited in the same request as the account is made.
    int64_t guestChips = 0;
    // Players in the world chat at once (0: no cap); one more is refused "MAX_MEMBERS_REACHED".
    size_t chatMaxMembers = 0;
    // The least time between two chat lines of one player; a faster line is refused
    // "chat_too_fast". 0 here (tests send at will on a stopped clock); krvo-devserver sets 2 s.
    std::chrono::milliseconds chatSendCooldown{0};
    // A staff inbox message given to each new account, with its gift packages.
    struct WelcomeGift {
        std::string title;
        std::string message;
        Json packages = Json::array();
    };
    std::optional<WelcomeGift> welcomeGift;
};

class WebServiceServer {
public:
    explicit WebServiceServer(WebServiceOptions options);
    ~WebServiceServer();
    WebServiceServer(const WebServiceServer&) = delete;
    WebServiceServer& operator=(const WebServiceServer&) = delete;

    // Binds the listeners and starts serving; throws when a port cannot be bound.
    void Start();
    // Closes every connection and the listeners. Idempotent.
    void Stop();

    [[nodiscard]] uint16_t Port() const { return _port; }
    [[nodiscard]] std::optional<uint16_t> HttpPort() const { return _httpPort; }
    // "http://address:port" of the listener of the plain-HTTP paths.
    [[nodiscard]] std::string HttpBase() const {
        return "http://" + _options.address + ":" + std::to_string(_httpPort.value_or(_port));
    }
    [[nodiscard]] WebServiceStore& Store() { return *_store; }
    [[nodiscard]] SessionVerifier& Verifier() { return *_store; }
    // Add handlers before Start.
    [[nodiscard]] Router& Routes() { return _router; }
    // The world chat's room. I/O thread only.
    [[nodiscard]] WorldChatRoom& WorldChat() { return *_worldChat; }
    [[nodiscard]] const std::string& StorePublicKey() const { return _options.storePublicKeyPem; }

    // Pushes a ".ScriptMessage" to every connection signed in as the account, or to all.
    void Push(std::string accountId, std::string messageKey, Json data);
    void PushToAll(std::string messageKey, Json data);
    // Whether any connection is signed in as the account.
    [[nodiscard]] bool IsOnline(const std::string& accountId) const;
    // Whether the realtime server runs a table of this id, set by the app. Without one (a web
    // service alone) table ids are taken as the client names them. Any thread.
    using TableDirectory = std::function<bool(const std::string& tableId)>;
    void SetTableDirectory(TableDirectory directory);
    [[nodiscard]] bool IsKnownTable(const std::string& tableId) const;
    [[nodiscard]] bool HasTableDirectory() const;
    // Who is at the card table an account sits at or watches, from the realtime server's
    // tables (a thread-safe lookup the app sets). With it, card-table chat, gifts, invitations
    // and friends' table status follow the realtime server; a client's own word (room_join_new)
    // counts only for dice rooms. Without it (a web service alone) the client's word counts.
    // Any thread.
    using CardTables = std::function<std::optional<CardTablePresence>(const std::string&)>;
    void SetCardTables(CardTables tables);
    [[nodiscard]] bool HasCardTables() const;
    [[nodiscard]] std::optional<CardTablePresence> CardTableOf(const std::string& accountId) const;
    // A failed password check outside a login, and a login that proved its password, for the
    // throttle. I/O thread.
    void LoginFailed(const std::string& account, const std::string& address);
    void LoginSucceeded(const std::string& account, const std::string& address);
    // The marked point of a handler (see stepHook).
    void Step(std::string_view point) const;
    [[nodiscard]] const WebServiceOptions& Options() const { return _options; }

    // The backend's own change of an account's experience ({"level", "full", "current"}), as a
    // game server awards it: stored in the profile, then pushed to the account's clients.
    void SetExperience(const std::string& accountId, const Json& experience);

    // Where the realtime server really listens: the configuration's realtime record is served
    // with this host (also as its preview host) and port instead of the stored ones.
    struct RealtimeEndpoint {
        std::string host;
        uint16_t port = 0;
    };
    void SetRealtimeEndpoint(std::string host, uint16_t port);
    [[nodiscard]] std::optional<RealtimeEndpoint> ServedRealtimeEndpoint() const;

    // Test hooks. A script, keyed by "eventKey" for events and by "@class" otherwise, answers
    // in place of the router: the reply members, or none to leave the request unanswered.
    using Script = std::function<std::optional<Json>(const Json& request)>;
    void SetScript(std::string key, Script script);
    void ClearScripts();
    // Drops every connection without a closing handshake.
    void DropConnections();
    struct ReceivedFrame {
        uint64_t connectionId = 0;
        std::string requestClass, requestId, eventKey;
        std::string text;
    };
    [[nodiscard]] std::vector<ReceivedFrame> Received() const;
    void ClearReceived();
    [[nodiscard]] size_t ConnectionCount() const;

private:
    friend class WebServiceConnection;
    friend class WebServiceHttp;
    friend class WebServiceListener;

    void Handshaking(const std::shared_ptr<WebServiceConnection>& connection);
    void Accepted(std::shared_ptr<WebServiceConnection> connection);
    void Ended(uint64_t connectionId);
    // A socket accepted or ended, counted per address; false when over a limit.
    bool OpenSocket(const std::string& address);
    void CloseSocket(const std::string& address);
    // The answer of a frame refused before it is handled (no handler runs): the request's
    // class answered with the code and its request id, when the text names them.
    [[nodiscard]] static std::string Refusal(std::string_view text, const std::string& code);
    // A login the throttle refuses: the refusal text, or none (the login is then counted).
    [[nodiscard]] std::optional<std::string> ThrottledLogin(const ClientSession& session,
                                                            std::string_view text);
    // The password work of a frame, done on the worker pool; resumes on the I/O thread.
    boost::asio::awaitable<std::optional<PasswordWork>> PreparePasswords(
        const ClientSession& session, std::string text);
    // Handles one frame of a connection's session; returns the reply text, or none.
    std::optional<std::string> HandleFrame(ClientSession& session, std::string_view text,
                                           const PasswordWork* passwords = nullptr);
    std::optional<std::string> HandleParsed(ClientSession& session, const Json& request,
                                            std::string_view text, const PasswordWork* passwords);
    void Record(ReceivedFrame frame);
    // A connection's signed-in account changed (login, resume, logout, close); friends hear
    // when an account's first connection signs in and when its last one leaves.
    void SessionChanged(const std::string& before, const std::string& after);
    void LoadLanguagePackage();
    // Sends a pushed text to the account's connections (all when none), or holds it while a
    // request's changes are not yet committed. I/O thread.
    void Deliver(std::optional<std::string> accountId, std::string text);
    // Ends the hold: the held pushes go out, or are dropped with the changes they announced.
    void ReleasePushes(bool deliver);

    WebServiceOptions _options;
    std::unique_ptr<WebServiceStore> _store;
    std::unique_ptr<WebServiceHttp> _http;
    Router _router;
    std::unique_ptr<WorldChatRoom> _worldChat;
    platform::IoThread _io;
    boost::asio::thread_pool _passwordPool;
    LoginThrottle _loginThrottle;  // I/O thread only
    std::vector<std::shared_ptr<WebServiceListener>> _listeners;
    uint16_t _port = 0;
    std::optional<uint16_t> _httpPort;
    bool _started = false;
    bool _stopped = false;

    // I/O thread only.
    std::unordered_map<uint64_t, std::shared_ptr<WebServiceConnection>> _connections;
    // Connections between the upgrade request and Accepted: Stop drops them too, since the
    // client may already see its socket open while the server has yet to count it.
    std::unordered_map<uint64_t, std::weak_ptr<WebServiceConnection>> _handshaking;
    uint64_t _nextConnectionId = 0;
    bool _holdingPushes = false;
    std::vector<std::pair<std::optional<std::string>, std::string>> _heldPushes;
    size_t _openSockets = 0;
    std::unordered_map<std::string, size_t> _socketsPerAddress;

    mutable std::mutex _presenceMutex;
    std::unordered_map<std::string, int> _signedIn;  // signed-in connections per account

    mutable std::mutex _hookMutex;
    std::map<std::string, Script, std::less<>> _scripts;
    std::vector<ReceivedFrame> _received;
    std::atomic<size_t> _connectionCount{0};
    std::optional<RealtimeEndpoint> _realtimeEndpoint;  // under _hookMutex
    TableDirectory _tableDirectory;                     // under _hookMutex
    CardTables _cardTables;                             // under _hookMutex
};

}  // namespace devserver
