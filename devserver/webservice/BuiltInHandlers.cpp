// Handlers of the built-in requests: logins, registration, login details, configuration,
// language package, removal and restoration of the player's data, the staff ban and the resume.
#include <cctype>

#include "devserver/webservice/OldAccounts.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

constexpr size_t kMaxUserNameChars = 100;
constexpr size_t kMaxDisplayNameChars = 50;
// As short as the link and transfer screens accept.
constexpr size_t kMinPasswordChars = 4;
constexpr size_t kMaxPasswordBytes = 256;

// The one form in which user names are looked up and stored by these handlers. Only ASCII letters
// are lower-cased, so other letters keep their case and count as different.
std::string NormalizedUserName(const Json& request) {
    std::string name =
        engine::text::ToLowerAscii(engine::text::Trim(attr::String(request, "userName")));
    if (name.empty() || engine::text::CodePointCount(name) > kMaxUserNameChars ||
        !engine::text::IsValidUtf8(name))
        throw RequestError("invalid_userName");
    // The bytes are read as unsigned so that those of multi-byte UTF-8 characters, 0x80 and above,
    // do not turn negative and fail the control-character test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            throw RequestError("invalid_userName");
    return name;
}

// The member name also forms the error, so a bad "password" gives "invalid_password".
std::string CheckedPassword(const Json& request, const char* member = "password") {
    std::string password = attr::String(request, member);
    // The minimum counts characters and the maximum counts bytes: four two-byte letters pass as 4
    // characters, while 200 of them are 400 bytes and are refused.
    if (engine::text::CodePointCount(password) < kMinPasswordChars ||
        password.size() > kMaxPasswordBytes)
        throw RequestError(std::string("invalid_") + member);
    return password;
}

std::string GuestName() {
    return "#guest" + WebServiceStore::RandomHex(3);
}

// The ban is stored as an end time, so it runs out by itself; an end time of 0 always lies in the
// past and means no ban.
void RefuseBanned(const AccountRecord& account) {
    int64_t remain = account.bannedUntilMs - engine::Clock::NowUtcMs();
    if (remain <= 0)
        return;
    throw RequestError(
        "player_banned",
        Json{{"id", account.id}, {"messageBan", account.banMessage}, {"remainTime", remain}});
}

// Signs the connection in and answers with the session token.
Json SignIn(RequestContext& ctx, const AccountRecord& account) {
    // Comes first so that a banned account leaves the session unsigned and no token is created.
    RefuseBanned(account);
    ctx.session.accountId = account.id;
    Json out = Json::object();
    out["accessToken"] = ctx.store.CreateSession(account.id);
    out["userId"] = account.id;
    out["displayName"] = account.name;
    out["newPlayer"] = account.newPlayer;
    return out;
}

// A session can still name an account that has since been removed, so handlers that act on the
// player's data read the record again here.
AccountRecord SignedInAccount(RequestContext& ctx) {
    auto account = ctx.store.AccountById(ctx.session.accountId);
    if (!account || account->deleted)
        throw RequestError("not_authenticated");
    return *account;
}

Json DeviceLogin(RequestContext& ctx) {
    std::string deviceId = attr::String(ctx.request, "deviceId");
    if (deviceId.size() > 200)
        throw RequestError("invalid_deviceId");
    auto account = ctx.store.AccountByDevice(deviceId);
    if (!account) {
        // A guest has a device but no user name and an empty password hash; ChangeUserDetails
        // takes the empty hash to mean that no old password is needed.
        account = ctx.store.CreateAccount(deviceId, std::nullopt, "", GuestName());
        if (const int64_t chips = ctx.server.Options().guestChips; chips > 0) {
            ServiceBooks::Credit(ctx, account->id, "chips", chips, "guest_chips");
            // The credit is booked by account id and does not touch this copy, so the record is
            // read again.
            account = ctx.store.AccountById(account->id);
        }
    }
    return SignIn(ctx, *account);
}

Json UserNameLogin(RequestContext& ctx) {
    std::string userName = NormalizedUserName(ctx.request);
    std::string password = attr::String(ctx.request, "password");
    auto account = ctx.store.AccountByUserName(userName);
    if (!account)
        throw RequestError("user_not_exists");
    // Counted as failed from its admission until here.
    if (!ctx.CheckPassword(password, account->passwordHash))
        throw RequestError("password_not_correct");
    // Reached only after the right password, so the attempt no longer counts against this name and
    // address.
    ctx.server.LoginSucceeded(userName, ctx.session.address);
    return SignIn(ctx, *account);
}

// Creates an account with a login, either a new one or one that takes over an old record when
// accountId is given. Both ways end in SignIn, so the player needs no separate login.
Json Registration(RequestContext& ctx) {
    std::string userName = NormalizedUserName(ctx.request);
    std::string password = CheckedPassword(ctx.request);
    std::string displayName = attr::StringOr(ctx.request, "displayName", "");
    std::string carried = attr::StringOr(ctx.request, "accountId", "");
    if (ctx.store.AccountByUserName(userName))
        throw RequestError("user_name_existed");
    // Hashed before the transaction below opens, so that it is not held open during the hashing.
    std::string hash = ctx.HashPassword(password);
    if (!carried.empty()) {
        // An account of the earlier backend: registered once, under the old record's name; its
        // data follows with "transfer_account".
        OldAccounts old(ctx.store);
        auto record = old.Find(carried);
        if (!record)
            throw RequestError("not_allowed");
        // The old record's name is used and the requested displayName is ignored; a blank or badly
        // encoded one becomes a guest name.
        std::string oldName = engine::text::Trim(record->value("name", std::string()));
        if (oldName.empty() || !engine::text::IsValidUtf8(oldName))
            oldName = GuestName();
        // The new account, its tie to the old record and the cleared flag are committed together.
        // If one step throws, there is no account left holding the user name without its old data.
        Database::Transaction bind(ctx.store.Db());
        auto account = ctx.store.CreateAccount(std::nullopt, userName, hash,
                                               engine::text::Left(oldName, kMaxDisplayNameChars));
        old.Bind(carried, account.id);
        // The old player set up their name long ago: no new-player steps.
        Statement(ctx.store.Db(), "UPDATE accounts SET new_player = 0 WHERE id = ?1")
            .Bind(1, account.id)
            .Run();
        // Keeps this copy in line with the row just updated, because SignIn reports newPlayer from
        // it.
        account.newPlayer = false;
        bind.Commit();
        return SignIn(ctx, account);
    }
    std::string name = engine::text::Trim(displayName);
    if (name.empty())
        name = GuestName();
    // A name of 60 characters is shortened to 50 here, while ChangeUserDetails refuses it.
    name = engine::text::Left(name, kMaxDisplayNameChars);
    auto account = ctx.store.CreateAccount(std::nullopt, userName, hash, name);
    return SignIn(ctx, account);
}

Json FacebookConnect(RequestContext&) {
    // No Facebook graph service runs locally to check the token against.
    throw RequestError("facebook_unavailable");
}

// Every check comes before the first write to the account, so a request with one bad member
// changes none of the others.
Json ChangeUserDetails(RequestContext& ctx) {
    auto account = SignedInAccount(ctx);
    bool hasUserName = ctx.request.contains("userName");
    bool hasPassword = ctx.request.contains("password");
    bool hasDisplayName = ctx.request.contains("displayName");
    if (!hasUserName && !hasPassword && !hasDisplayName)
        throw RequestError("nothing_to_change");

    std::optional<std::string> userName;
    if (hasUserName) {
        userName = NormalizedUserName(ctx.request);
        // A user name can be set once and not changed later; sending the same name again is
        // accepted.
        if (account.userName && *account.userName != *userName)
            throw RequestError("user_name_already_linked");
        // The account itself may be the holder, which is the case when its own name is sent again.
        auto holder = ctx.store.AccountByUserName(*userName);
        if (holder && holder->id != account.id)
            throw RequestError("user_name_existed");
    }
    std::optional<std::string> password;
    if (hasPassword) {
        password = CheckedPassword(ctx.request);
        // A password that exists is changed only by someone who knows it.
        if (!account.passwordHash.empty() &&
            !ctx.CheckPassword(attr::StringOr(ctx.request, "oldPassword", ""),
                               account.passwordHash)) {
            // A wrong old password counts as a failed login, so this request gives no uncounted
            // way to try passwords. An account without a user name is counted under its id.
            ctx.server.LoginFailed(account.userName.value_or(account.id), ctx.session.address);
            throw RequestError("password_not_correct");
        }
        // A password needs a user name to log in with, either one already held or one in this
        // request.
        if (!account.userName && !userName)
            throw RequestError("no_user_name");
    } else if (userName && !account.userName) {
        // The reverse case: a first user name must come with a password, or the login would have
        // none.
        throw RequestError("invalid_password");
    }
    std::optional<std::string> displayName;
    if (hasDisplayName) {
        std::string name = engine::text::Trim(attr::String(ctx.request, "displayName"));
        if (name.empty() || engine::text::CodePointCount(name) > kMaxDisplayNameChars)
            throw RequestError("invalid_displayName");
        displayName = name;
    }

    Json out = reply::Data();
    if (userName || password) {
        // When only the user name is sent, the present hash is written back unchanged.
        std::string hash = password ? ctx.HashPassword(*password) : account.passwordHash;
        // Without a new user name there must be a new password, and the check above then
        // guarantees that account.userName is set.
        ctx.store.SetUserLogin(account.id, userName ? *userName : *account.userName, hash);
        if (password) {
            // A new password ends every session; this connection goes on with a fresh token.
            ctx.store.EndSessions(account.id);
            // Created after the old sessions are ended; the other way round, the fresh token would
            // be ended with them.
            out["accessToken"] = ctx.store.CreateSession(account.id);
        }
    }
    if (displayName)
        ctx.store.SetName(account.id, *displayName);
    return out;
}

// Answers all records by their code, or only the one asked for by shortCode.
Json ConfigRecords(RequestContext& ctx) {
    std::string shortCode = attr::StringOr(ctx.request, "shortCode", "");
    Json data = Json::object();
    for (const auto& [code, text] : ctx.store.ConfigRecords()) {
        if (!shortCode.empty() && code != shortCode)
            continue;
        data[code] = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    }
    // Only a named record can be missing; with no shortCode, an empty store gives an empty object.
    if (!shortCode.empty() && data.empty())
        throw RequestError("config_not_found");
    return reply::Data(std::move(data));
}

Json LanguagePackage(RequestContext& ctx) {
    std::string held = attr::StringOr(ctx.request, "version", "");
    auto stored = ctx.store.Value("language");
    if (!stored)
        return reply::Data();
    Json package = Json::parse(*stored, nullptr, false);
    // A client that already holds the stored version gets an empty reply and keeps its package.
    if (!package.is_object() || package.value("version", std::string()) == held)
        return reply::Data();
    return reply::Data(std::move(package));
}

Json RemovePlayerData(RequestContext& ctx) {
    auto account = SignedInAccount(ctx);
    // The client receives the code in this reply and needs it together with the id to restore the
    // account.
    std::string restoreCode = WebServiceStore::RandomHex(8);
    ctx.store.MarkDeleted(account.id, restoreCode);
    // Signs the connection out, so its later requests cannot act for the removed account.
    ctx.session.accountId.clear();
    return reply::Data(Json{{"targetId", account.id}, {"restoreCode", restoreCode}});
}

Json RestorePlayerData(RequestContext& ctx) {
    std::string target = attr::String(ctx.request, "targetId");
    std::string code = attr::String(ctx.request, "restoreCode");
    // A removed account cannot sign in, so the request is open to anyone and the code is the
    // proof. It does not sign the player in; a login has to follow.
    if (!ctx.store.Restore(target, code))
        throw RequestError("restore_not_allowed");
    return reply::Data();
}

Json BanPlayer(RequestContext& ctx) {
    auto admin = SignedInAccount(ctx);
    if (!admin.isAdmin)
        throw RequestError("not_allowed");
    std::string target = attr::String(ctx.request, "targetId");
    std::string message = attr::StringOr(ctx.request, "message", "");
    int64_t duration = attr::Int64(ctx.request, "time");
    auto account = ctx.store.AccountById(target);
    if (!account)
        throw RequestError("user_not_exists");
    // The time is a length in milliseconds: 3600000 bans for an hour, and 0 or less lifts a ban by
    // storing 0.
    int64_t until = duration > 0 ? engine::Clock::NowUtcMs() + duration : 0;
    ctx.store.SetBan(target, until, message);
    if (duration > 0) {
        // Carries the same members as the error from RefuseBanned, so a connected player and one
        // logging in learn the same. Lifting a ban pushes nothing.
        ctx.server.Push(target, "system_player_ban_msg",
                        Json{{"id", target}, {"messageBan", message}, {"remainTime", duration}});
    }
    return reply::Data();
}

// Signs a new connection in with a token from an earlier login. The token stays in use and no new
// one is made. An unknown token and a removed account give the same error.
Json Reconnect(RequestContext& ctx) {
    std::string token = attr::StringOr(ctx.request, "accessToken", "");
    auto accountId = ctx.store.AccountForToken(token);
    if (!accountId)
        throw RequestError("invalid_token");
    auto account = ctx.store.AccountById(*accountId);
    if (!account || account->deleted)
        throw RequestError("invalid_token");
    // A ban set after the token was created is caught here, before the session is signed in.
    RefuseBanned(*account);
    ctx.session.accountId = *accountId;
    return reply::Data();
}

}  // namespace

// RegisterAuthHandlers looks up the device login, user name login and removal entries to wrap
// them, so these must be registered first. The requests open to anyone are those a client may need
// before it has signed in.
void RegisterBuiltInHandlers(Router& router) {
    using A = Router::Access;
    router.OnRequest(".DeviceAuthenticationRequest", DeviceLogin, A::Anyone);
    router.OnRequest(".AuthenticationRequest", UserNameLogin, A::Anyone);
    router.OnRequest(".RegistrationRequest", Registration, A::Anyone);
    router.OnRequest(".FacebookConnectRequest", FacebookConnect, A::Anyone);
    router.OnRequest(".ChangeUserDetailsRequest", ChangeUserDetails, A::SignedIn);
    router.OnRequest(".ConfigRequest", ConfigRecords, A::Anyone);
    router.OnRequest(".LanguageRequest", LanguagePackage, A::Anyone);
    router.OnRequest(".RemovePlayerDataRequest", RemovePlayerData, A::SignedIn);
    router.OnRequest(".RestorePlayerDataRequest", RestorePlayerData, A::Anyone);
    router.OnRequest(".BanPlayerRequest", BanPlayer, A::SignedIn);
    router.OnRequest(".ReconnectRequest", Reconnect, A::Anyone);
}

}  // namespace devserver
