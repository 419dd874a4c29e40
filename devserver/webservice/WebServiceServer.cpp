/*
 * Ties the web service together: the store, the router, the listeners, the connections and the
 * pushes. A connection passes each frame through ThrottledLogin, PreparePasswords and HandleFrame;
 * HandleParsed then answers from a script, from a remembered reply, or by running a handler inside
 * a transaction. Pushes made meanwhile are held and leave after the commit. The connection tables
 * and held pushes belong to the I/O thread, which other threads enter by post or dispatch; hooks,
 * scripts and recorded frames are guarded by _hookMutex, presence by _presenceMutex. Password
 * hashing runs on a separate pool.
 */
#include "devserver/webservice/WebServiceServer.h"

#include <algorithm>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fstream>
#include <future>

#include "devserver/LogText.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/InboxBook.h"
#include "devserver/webservice/WebServiceConnection.h"
#include "devserver/webservice/WebServiceHttp.h"
#include "devserver/webservice/WebServiceListener.h"
#include "devserver/webservice/WorldChatRoom.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/net/JsonScan.h"

namespace devserver {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {

// Bounds what a client can have echoed back or stored as a key; Refusal applies it to the class
// name as well.
constexpr size_t kMaxRequestIdChars = 100;
constexpr size_t kMaxReceivedKept = 10000;

// ".AuthenticationRequest" answers ".AuthenticationResponse".
std::string ResponseClass(const std::string& requestClass) {
    // A class without the suffix just gets "Response" added, and so does the bare word "Request",
    // because the size must be greater than the suffix's.
    constexpr std::string_view suffix = "Request";
    if (requestClass.size() > suffix.size() &&
        requestClass.compare(requestClass.size() - suffix.size(), suffix.size(), suffix) == 0)
        return requestClass.substr(0, requestClass.size() - suffix.size()) + "Response";
    return requestClass + "Response";
}

// Monotonic time, so setting the system clock neither shortens nor extends a login throttle
// window.
int64_t MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Monotonic().time_since_epoch())
        .count();
}

// A missing member and one that is not a string both give an empty string; callers that must tell
// them apart have to look for themselves.
std::string MemberString(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The throttle and the password work both use this form, so " Alice " and "alice" count as one
// login name.
std::string LoginName(const Json& request) {
    return engine::text::ToLowerAscii(engine::text::Trim(MemberString(request, "userName")));
}

// Runs on the worker pool: every password check and hash the request's handler will ask for.
// Nothing is changed; the handler checks again that the stored hash is still the one judged.
PasswordWork PasswordWorkFor(WebServiceStore& store, const std::string& accountId,
                             const Json& request) {
    // A longer password returns empty work, so no hashing time is spent on it.
    constexpr size_t kMaxPasswordBytes = 256;
    PasswordWork work;
    const std::string cls = MemberString(request, "@class");
    const std::string password = MemberString(request, "password");
    if (password.size() > kMaxPasswordBytes)
        return work;
    // A login name can match several stored hashes, so each gets its own verdict. The key holds
    // both password and hash, which lets the handler find the verdict for exactly the hash it
    // reads later.
    if (cls == ".AuthenticationRequest") {
        for (const std::string& hash : store.PasswordHashesForLogin(LoginName(request)))
            work.verdicts[{password, hash}] = WebServiceStore::CheckPassword(password, hash);
    } else if (cls == ".RegistrationRequest" && !password.empty()) {
        work.hashes[password] = store.HashPassword(password);
    } else if (cls == ".ChangeUserDetailsRequest") {
        // The old password is checked only when the signed-in account has a stored hash; with no
        // account or no hash there is no verdict.
        const std::string old = MemberString(request, "oldPassword");
        auto account = store.AccountById(accountId);
        if (account && !account->passwordHash.empty() && old.size() <= kMaxPasswordBytes)
            work.verdicts[{old, account->passwordHash}] =
                WebServiceStore::CheckPassword(old, account->passwordHash);
        if (!password.empty())
            work.hashes[password] = store.HashPassword(password);
    }
    return work;
}

// A coroutine of its own (not a lambda's), so that its arguments live in its frame.
asio::awaitable<PasswordWork> PasswordJob(WebServiceStore& store, std::string accountId,
                                          std::shared_ptr<Json> request) {
    co_return PasswordWorkFor(store, accountId, *request);
}

// A change of details without a new password is left off the pool.
bool NeedsPasswordWork(const Json& request) {
    const std::string cls = MemberString(request, "@class");
    return cls == ".AuthenticationRequest" || cls == ".RegistrationRequest" ||
           (cls == ".ChangeUserDetailsRequest" && request.contains("password"));
}

}  // namespace

// Members are initialised in the order the class declares them, and _http takes *_store, so the
// store has to stay declared before it. The callbacks set up here capture this, so they must not
// be called once the server is gone.
WebServiceServer::WebServiceServer(WebServiceOptions options)
    : _options(std::move(options)),
      _store(std::make_unique<WebServiceStore>(_options.dataDir, _options.passwordIterations)),
      _http(std::make_unique<WebServiceHttp>(
          _options.dataDir, *_store,
          [this](const std::string& accountId, const std::string& key, Json data) {
              Push(accountId, key, std::move(data));
          })),
      _worldChat(std::make_unique<WorldChatRoom>()),
      _passwordPool(static_cast<size_t>(std::max(1, _options.passwordWorkers))),
      _loginThrottle(LoginThrottle::Limits{_options.loginFailuresPerAccount,
                                           _options.loginFailuresPerAddress,
                                           _options.loginFailureWindow.count(), 50'000}) {
    _store->SetReplyRetention(_options.maxHandledReplies, _options.handledReplyAge.count());
    _store->SetSessionIdlePeriod(_options.sessionIdlePeriod.count());
    AssetBundleHandlers::SeedBorderBundle(_options.dataDir);
    // The hook is set only when a gift is configured, which is why it may dereference the optional
    // unchecked.
    if (_options.welcomeGift) {
        _store->SetAccountCreatedHook([this](const AccountRecord& account) {
            const WebServiceOptions::WelcomeGift& gift = *_options.welcomeGift;
            InboxBook(*_store).Add(account.id, "admin", gift.title, gift.message, gift.packages);
        });
    }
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
    RegisterMiniGameHandlers(_router);
    RegisterBorderHandlers(_router);
    RegisterTransferHandlers(_router);
    RegisterAdsHandlers(_router);
    RegisterAgencyHandlers(_router);
    // Last: the staff gate also wraps the built-in ban request registered above.
    RegisterAdminHandlers(_router);
    LoadLanguagePackage();
}

// Checks the configured file and copies it into the store under "language". An unusable file is
// logged and leaves the stored value as it was; startup goes on either way.
void WebServiceServer::LoadLanguagePackage() {
    if (_options.languagePackagePath.empty())
        return;
    std::ifstream in(_options.languagePackagePath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without exceptions, a parse failure gives a discarded value, which fails the is_object test
    // below like other malformed content.
    Json package = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A file that could not be opened has its fail bit set but not its end-of-file bit.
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

// Stop does nothing the second time, so an explicit Stop before destruction is fine.
WebServiceServer::~WebServiceServer() {
    Stop();
}

// Creates the listeners on the I/O thread, where they must live, and waits for the result. A
// failed bind travels through the promise and is thrown to the caller. Calling this on the I/O
// thread would block it waiting for its own posted work.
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
            // Asked of the listener, since with a configured port of 0 the system chooses the real
            // one.
            _port = main->Port();
            if (_options.httpPort) {
                auto extra = std::make_shared<WebServiceListener>(
                    *this, tcp::endpoint(address, *_options.httpPort));
                _listeners.push_back(extra);
                _httpPort = extra->Port();
            }
            // Accepting begins only when both ports are bound, so a failure on the second leaves
            // no first port serving.
            for (auto& listener : _listeners)
                listener->Start();
            ready.set_value();
        } catch (...) {
            // Destroying the listeners closes their ports; _started is still false, so Start can
            // be called again.
            _listeners.clear();
            ready.set_exception(std::current_exception());
        }
    });
    ready.get_future().get();
    _started = true;
    engine::Log::Info("[Devserver] web service on " + _options.address + ":" +
                      std::to_string(_port));
}

// The order matters: the sockets are closed on the I/O thread, then that side is stopped, then the
// pool is joined because its jobs use the store, and the tables are emptied last. Like Start, it
// waits for posted work and must not be called on the I/O thread.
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
            // Held weakly, so a client whose handshake has just ended may already be gone.
            for (auto& [id, pending] : _handshaking)
                if (auto connection = pending.lock())
                    connection->Drop();
            done.set_value();
        });
        done.get_future().wait();
    }
    _io.Stop();
    _passwordPool.join();
    _connections.clear();
    _handshaking.clear();
    _listeners.clear();
}

// Counts a socket against the total and its address, or refuses it. Each true must be matched by
// one CloseSocket with the same address, or the counts drift.
bool WebServiceServer::OpenSocket(const std::string& address) {
    size_t& fromAddress = _socketsPerAddress[address];
    // The counts are taken before this socket: with a limit of 2 per address, the third is
    // refused. The lookup above creates a zero entry for a new address, which is removed again so
    // that refused addresses do not pile up.
    if (_openSockets >= _options.maxConnections ||
        fromAddress >= _options.maxConnectionsPerAddress) {
        if (fromAddress == 0)
            _socketsPerAddress.erase(address);
        return false;
    }
    ++fromAddress;
    ++_openSockets;
    return true;
}

void WebServiceServer::CloseSocket(const std::string& address) {
    --_openSockets;
    auto it = _socketsPerAddress.find(address);
    if (it != _socketsPerAddress.end() && --it->second == 0)
        _socketsPerAddress.erase(it);
}

void WebServiceServer::SetTableDirectory(TableDirectory directory) {
    std::lock_guard lock(_hookMutex);
    _tableDirectory = std::move(directory);
}

// The hook is copied under the lock and called outside it, so a slow hook holds nobody up and may
// itself call methods that take _hookMutex. Without a hook the answer is false; HasTableDirectory
// tells the two cases apart.
bool WebServiceServer::IsKnownTable(const std::string& tableId) const {
    TableDirectory directory;
    {
        std::lock_guard lock(_hookMutex);
        directory = _tableDirectory;
    }
    return directory && directory(tableId);
}

bool WebServiceServer::HasTableDirectory() const {
    std::lock_guard lock(_hookMutex);
    return static_cast<bool>(_tableDirectory);
}

void WebServiceServer::SetCardTables(CardTables tables) {
    std::lock_guard lock(_hookMutex);
    _cardTables = std::move(tables);
}

bool WebServiceServer::HasCardTables() const {
    std::lock_guard lock(_hookMutex);
    return static_cast<bool>(_cardTables);
}

// Copied and called outside the lock like the table directory. An empty result can also mean that
// no hook is set, which HasCardTables shows.
std::optional<CardTablePresence> WebServiceServer::CardTableOf(const std::string& accountId) const {
    CardTables tables;
    {
        std::lock_guard lock(_hookMutex);
        tables = _cardTables;
    }
    return tables ? tables(accountId) : std::nullopt;
}

// Must use the same clock and the same form of name as ThrottledLogin, or failures would be
// counted under one key and looked up under another.
void WebServiceServer::LoginFailed(const std::string& account, const std::string& address) {
    _loginThrottle.Failed(account, address, MonotonicMs());
}

void WebServiceServer::LoginSucceeded(const std::string& account, const std::string& address) {
    _loginThrottle.Succeeded(account, address, MonotonicMs());
}

void WebServiceServer::Step(std::string_view point) const {
    if (_options.stepHook)
        _options.stepHook(point);
}

// Stored as a weak reference, so an entry does not keep a stalled client alive.
void WebServiceServer::Handshaking(const std::shared_ptr<WebServiceConnection>& connection) {
    _handshaking[connection->session.connectionId] = connection;
}

void WebServiceServer::Accepted(std::shared_ptr<WebServiceConnection> connection) {
    _handshaking.erase(connection->session.connectionId);
    _connections[connection->session.connectionId] = std::move(connection);
    // Kept beside the map so that ConnectionCount can answer without touching a table that belongs
    // to the I/O thread.
    _connectionCount = _connections.size();
}

// A client that never finished its handshake is in the first table only and returns early. For the
// others the account is copied before the entry is erased, and the presence change comes after it,
// so the notice of leaving is not sent to the connection that has just ended.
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

// Counts signed-in connections per account and announces only the first arrival and the last
// departure. With two connections the count goes 1, 2, 1, 0: online is announced at the first step
// and offline at the last. An empty name means not signed in. Passing the same account twice would
// announce a false departure and return, so callers pass differing names.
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
    // Announced after the lock is released, so code reached from here can call IsOnline without
    // blocking on the same mutex.
    if (left)
        AnnouncePresence(*this, before, false);
    if (came)
        AnnouncePresence(*this, after, true);
}

// Dispatch runs at once when called on the I/O thread, so a push made by a handler lands in the
// held list while that handler is still running. With post it would run after the release and go
// out even if the handler's changes were undone. From another thread it is queued.
void WebServiceServer::Push(std::string accountId, std::string messageKey, Json data) {
    asio::dispatch(_io.Context(), [this, accountId = std::move(accountId),
                                   messageKey = std::move(messageKey), data = std::move(data)] {
        Deliver(
            std::optional<std::string>(accountId),
            Json{{"@class", ".ScriptMessage"}, {"messageKey", messageKey}, {"data", data}}.dump());
    });
}

// No account means every connection; otherwise each connection signed in to that account gets the
// text. A send may drop a slow client, but that does not change the table being walked.
void WebServiceServer::Deliver(std::optional<std::string> accountId, std::string text) {
    if (_holdingPushes) {
        _heldPushes.emplace_back(std::move(accountId), std::move(text));
        return;
    }
    for (auto& [id, connection] : _connections)
        if (!accountId || connection->session.accountId == *accountId)
            connection->Send(text);
}

// The flag is cleared first, because Deliver would otherwise put each text back into the held
// list. With deliver false the texts are discarded.
void WebServiceServer::ReleasePushes(bool deliver) {
    _holdingPushes = false;
    std::vector<std::pair<std::optional<std::string>, std::string>> held;
    held.swap(_heldPushes);
    if (deliver)
        for (auto& [accountId, text] : held)
            Deliver(std::move(accountId), std::move(text));
}

void WebServiceServer::SetExperience(const std::string& accountId, const Json& experience) {
    {
        AccountProfiles profiles(_store->Db());
        // Held from the read to the write, so a change to the same profile from another thread is
        // not overwritten in between.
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
        Deliver(
            std::nullopt,
            Json{{"@class", ".ScriptMessage"}, {"messageKey", messageKey}, {"data", data}}.dump());
    });
}

// The key is an event key for ".LogEventRequest" and a request class for anything else; setting
// one again replaces the earlier script.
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

// Returns once the sockets are closed, but the table shrinks only as each read loop ends, so
// ConnectionCount may still be above 0. Waits on the I/O thread and must not be called from it.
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
    // The oldest frame makes room, so the list holds the latest ones in order of arrival.
    if (_received.size() >= kMaxReceivedKept)
        _received.erase(_received.begin());
    _received.push_back(std::move(frame));
}

// Picks two top-level strings out of the text instead of parsing it all, which keeps refusing a
// flood cheap. ".LogEventRequest" is answered as ".LogEventResponse" with its id; text without a
// usable class gets ".ErrorResponse", and an unusable id is left out.
std::string WebServiceServer::Refusal(std::string_view text, const std::string& code) {
    Json head = Json::object();
    std::optional<std::string> cls = platform::JsonScan::TopLevelString(text, "@class");
    std::optional<std::string> id = platform::JsonScan::TopLevelString(text, "requestId");
    head["@class"] = cls && !cls->empty() && cls->size() <= kMaxRequestIdChars
                         ? ResponseClass(*cls)
                         : std::string(".ErrorResponse");
    if (id && !id->empty() && id->size() <= kMaxRequestIdChars)
        head["requestId"] = *id;
    head["error"] = {{"code", code}};
    return head.dump();
}

// An empty result means the frame goes on. The substring test spares other frames a parse; since
// the name may also occur inside some value, the parsed class decides before the throttle is
// asked.
std::optional<std::string> WebServiceServer::ThrottledLogin(const ClientSession& session,
                                                            std::string_view text) {
    if (text.find(".AuthenticationRequest") == std::string_view::npos)
        return std::nullopt;
    Json request = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!request.is_object() || MemberString(request, "@class") != ".AuthenticationRequest" ||
        _loginThrottle.Admit(LoginName(request), session.address, MonotonicMs()))
        return std::nullopt;
    return Refusal(text, "too_many_attempts");
}

// Takes the text by value because the coroutine is suspended while the pool works. An empty result
// means that no work was needed, and the handler then gets a null pointer.
asio::awaitable<std::optional<PasswordWork>> WebServiceServer::PreparePasswords(
    const ClientSession& session, std::string text) {
    // Without its first letter the word matches both "password" and "oldPassword".
    if (text.find("assword") == std::string::npos)
        co_return std::nullopt;
    auto request = std::make_shared<Json>(Json::parse(text, nullptr, /*allow_exceptions=*/false));
    if (!request->is_object() || !NeedsPasswordWork(*request))
        co_return std::nullopt;
    // The hashing runs on a pool thread while the I/O thread serves other clients; afterwards this
    // coroutine resumes on its own executor, so the handler still runs on the I/O thread.
    PasswordWork work = co_await asio::co_spawn(
        _passwordPool.get_executor(), PasswordJob(*_store, session.accountId, std::move(request)),
        asio::use_awaitable);
    co_return work;
}

std::optional<std::string> WebServiceServer::HandleFrame(ClientSession& session,
                                                         std::string_view text,
                                                         const PasswordWork* passwords) {
    // Malformed text becomes a discarded value, which HandleParsed answers with "bad_json".
    Json request = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    return HandleParsed(session, request, text, passwords);
}

// Checks run from the cheapest and most basic to the real work: an object, a class, a usable id, a
// script, a remembered reply, then the handler. Failures up to there are answered without touching
// the database. An empty result means nothing is sent, which only a script can choose.
std::optional<std::string> WebServiceServer::HandleParsed(ClientSession& session,
                                                          const Json& request,
                                                          std::string_view text,
                                                          const PasswordWork* passwords) {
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
    // Recorded before the checks, so refused requests appear in Received too.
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
    // The unusable id is not echoed, so the client sees the response class and the error alone.
    if (rid == request.end() || !rid->is_string() || frame.requestId.empty() ||
        frame.requestId.size() > kMaxRequestIdChars) {
        head["error"] = {{"code", "invalid_requestId"}};
        return head.dump();
    }
    head["requestId"] = frame.requestId;

    // Copied out so that it runs without the lock and may itself set or clear scripts. A script
    // bypasses the transaction, the remembered replies and the holding of pushes.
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
        // Written over the head, so a script can also replace the class or the request id.
        for (auto& [name, value] : members->items())
            head[name] = value;
        return head.dump();
    }

    // A request this account already had handled (a resend after a reconnect) gets the first
    // answer again instead of running twice. Its effect and the remembered answer are
    // committed together, so a crash leaves either both or neither.
    const std::string accountBefore = session.accountId;
    // Remembered replies are filed by account, so a request made before signing in has nothing to
    // be filed under and runs each time, as does ".ReconnectRequest".
    bool dedup = !accountBefore.empty() && frame.requestClass != ".ReconnectRequest";
    try {
        // Declared before the hold below, so on a failure the hold is destroyed first and discards
        // the pushes, and then this unit is undone.
        std::optional<Database::Transaction> unit;
        if (dedup) {
            if (auto stored = _store->HandledReply(accountBefore, frame.requestId))
                return *stored;
            unit.emplace(_store->Db());
        }
        RequestContext context{request, session, *_store, *this, passwords};
        // Pushes wait for the commit: a balance that is undone is never announced.
        struct PushHold {
            WebServiceServer& server;
            bool deliver = false;
            ~PushHold() { server.ReleasePushes(deliver); }
        } hold{*this};
        // Set once the hold exists, whose destructor clears it again on each way out.
        _holdingPushes = true;
        // A request that changes nothing and pushes nothing needs its reply remembered only
        // for resends, not across a crash: it is kept in memory, off the store's version.
        const int64_t changesBefore = _store->Db().Changes();
        Json members;
        try {
            // A handler that fails leaves nothing behind; one that refuses keeps what it chose
            // to keep (a fresh restore code, say): its own units undo the rest.
            Database::Transaction handler(_store->Db());
            try {
                members = _router.Route(context);
            } catch (const RequestError&) {
                handler.Commit();
                throw;
            }
            handler.Commit();
        } catch (const RequestError& e) {
            // A refusal is an ordinary answer: its held pushes stay, because the handler's
            // transaction was committed. Extra members join the code inside "error".
            members = Json::object();
            Json error = Json{{"code", e.Code()}};
            for (auto& [name, value] : e.Extra().items())
                error[name] = value;
            members["error"] = std::move(error);
        } catch (const std::exception& e) {
            _heldPushes.clear();  // they announced what was undone
            engine::Log::Error(
                "[Devserver] handler of " + LogText(frame.requestClass, _options.maxLoggedBytes) +
                " " + LogText(frame.eventKey, _options.maxLoggedBytes) + " failed: " + e.what());
            members = reply::Error("server_error");
        }
        // Done while pushes are still held, so presence notices also wait for the commit.
        if (session.accountId != accountBefore)
            SessionChanged(accountBefore, session.accountId);
        for (auto& [name, value] : members.items())
            head[name] = value;
        std::string out = head.dump();
        if (dedup) {
            Step("reply_ready");
            // One of the three is enough: a waiting push, a changed account, or a write since the
            // count was taken before the handler.
            const bool durable = !_heldPushes.empty() || session.accountId != accountBefore ||
                                 _store->Db().Changes() != changesBefore;
            // A secret is answered once: a resend hears that the reply is gone.
            std::string kept = out;
            if (context.secretReply) {
                // Only the remembered copy loses "scriptData"; the reply going out now still
                // carries the secret.
                Json gone = head;
                gone.erase("scriptData");
                gone["error"] = {{"code", "reply_not_kept"}};
                kept = gone.dump();
            }
            // Filed under the account held when the request arrived, the same key that was looked
            // up above, even if the handler changed the session's account.
            _store->RememberReply(accountBefore, frame.requestId, kept, durable);
            unit->Commit();
        }
        // Reached only after the commit. The pushes leave when the hold is destroyed on return,
        // before the caller sends the reply, so a client receives its own request's pushes ahead
        // of the answer.
        hold.deliver = true;
        return out;
    } catch (const DatabaseError& e) {
        // Reached when looking up, remembering or committing the reply fails; errors inside the
        // handler are answered above. By now the unit is undone and the pushes are discarded.
        engine::Log::Error(std::string("[Devserver] a request could not be stored: ") + e.what());
        // The head may already carry the handler's result, so its error is replaced and its data
        // removed rather than reporting a success that was not stored.
        head["error"] = {{"code", "server_error"}};
        head.erase("scriptData");
        return head.dump();
    }
}

}  // namespace devserver
