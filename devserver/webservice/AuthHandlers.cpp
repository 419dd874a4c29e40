// The Facebook login and link: the access token is checked with the Facebook stand-in, and
// only the id it answers for is used, never one the client names. Also the logins of a removed
// account: within its restore period a login that proves the account (its device, or its user
// name and password) is answered with a fresh restore code instead of a new account.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"
#include "platform/services/FacebookGraph.h"

namespace devserver {
namespace {

constexpr size_t kMaxNameChars = 50;
constexpr size_t kMaxTokenBytes = 4096;
// Thirty days come to 2,592,000,000 ms, more than a 32-bit int holds; the LL on the first factor
// makes the whole product 64-bit.
constexpr int64_t kRestorePeriodMs = 30LL * 24 * 3600 * 1000;

// Runs before each read or write of the table, so neither depends on which came first; on an
// existing table it changes nothing.
void EnsureRemovals(Database& db) {
    db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS account_removals (
            account_id TEXT PRIMARY KEY,
            removed_at INTEGER NOT NULL);
    )sql");
}

// The deleted account that held this login (the store keeps it as "deleted:<id>:<login>").
std::optional<AccountRecord> RemovedHolder(RequestContext& ctx, const char* column,
                                           const std::string& login) {
    // The column name is joined into the SQL text, so it must be a literal from this code; only
    // the login is bound. For id "a1" and device "d9" the row matches when the column holds
    // "deleted:a1:d9".
    auto& db = ctx.store.Db();
    auto lock = db.Lock();
    Statement s(db, std::string("SELECT id FROM accounts WHERE deleted = 1 AND ") + column +
                        " = 'deleted:' || id || ':' || ?1");
    s.Bind(1, login);
    if (!s.Step())
        return std::nullopt;
    return ctx.store.AccountById(s.Text(0));
}

// Throws the restore-period error for a removed account; returns whether there is one whose
// period is over.
bool RefuseRemoved(RequestContext& ctx, const std::optional<AccountRecord>& account) {
    // There are three outcomes: false for no removed account, true for one that can no longer be
    // restored, and an exception while the period runs. Callers must therefore expect it not to
    // return.
    if (!account)
        return false;
    auto& db = ctx.store.Db();
    EnsureRemovals(db);
    // Zero stands for no recorded removal and is treated below like a period that is over.
    int64_t removedAt = 0;
    {
        auto lock = db.Lock();
        Statement s(db, "SELECT removed_at FROM account_removals WHERE account_id = ?1");
        s.Bind(1, account->id);
        if (s.Step())
            removedAt = s.Int(0);
    }
    // An account removed 10 days ago has 20 days left, so remain is 1,728,000,000; at exactly 30
    // days it is 0 and the period has ended.
    int64_t remain = removedAt + kRestorePeriodMs - engine::Clock::NowUtcMs();
    if (removedAt == 0 || remain <= 0)
        return true;
    auto code = ctx.store.RenewRestoreCode(account->id);
    if (!code)
        return true;
    // The id and code are the two values RestorePlayerData asks for, so the client can restore the
    // account from this error alone.
    throw RequestError("authenticate_error_player_temple_removed",
                       Json{{"targetId", account->id},
                            {"restoreCode", *code},
                            {"remainRestoreExpireTime", remain}});
}

// The wrapped handler is captured by value because the returned lambda outlives this call.
Router::Handler CheckRemovedDevice(Router::Handler login) {
    return [login](RequestContext& ctx) {
        // A missing or non-string deviceId skips the check and goes on to the wrapped login, which
        // validates the request itself.
        auto device = ctx.request.find("deviceId");
        // Past its restore period the device starts afresh.
        if (device != ctx.request.end() && device->is_string())
            (void)RefuseRemoved(ctx, RemovedHolder(ctx, "device_id", device->get<std::string>()));
        return login(ctx);
    };
}

Router::Handler CheckRemovedUserName(Router::Handler login) {
    return [login](RequestContext& ctx) {
        auto name = ctx.request.find("userName");
        auto password = ctx.request.find("password");
        if (name != ctx.request.end() && name->is_string() && password != ctx.request.end() &&
            password->is_string()) {
            // Trimmed and lower-cased as NormalizedUserName does it, so " Anna " finds the name
            // stored as "anna".
            std::string userName =
                engine::text::ToLowerAscii(engine::text::Trim(name->get_ref<const std::string&>()));
            // A removed account keeps its password hash on the record, which is what the given
            // password is compared with. In the restore period RefuseRemoved throws its own error;
            // after it, the removed error below follows. A wrong password falls through to the
            // ordinary login.
            auto holder = RemovedHolder(ctx, "user_name", userName);
            // Only the password proves the account; without it nothing is told.
            if (holder && ctx.CheckPassword(password->get<std::string>(), holder->passwordHash) &&
                RefuseRemoved(ctx, holder))
                throw RequestError("authenticate_error_player_removed");
        }
        return login(ctx);
    };
}

Router::Handler RecordRemoval(Router::Handler removal) {
    return [removal](RequestContext& ctx) {
        // Copied before the wrapped handler runs, because RemovePlayerData clears the session's
        // account id.
        std::string accountId = ctx.session.accountId;
        // If the removal throws, no time is recorded.
        Json out = removal(ctx);
        auto& db = ctx.store.Db();
        EnsureRemovals(db);
        auto lock = db.Lock();
        // An account removed again after a restore has its old row replaced, so its restore period
        // starts anew.
        Statement s(db,
                    "INSERT OR REPLACE INTO account_removals (account_id, removed_at) "
                    "VALUES (?1, ?2)");
        s.Bind(1, accountId).Bind(2, engine::Clock::NowUtcMs()).Run();
        return out;
    };
}

platform::IFacebookGraph& Graph() {
    return platform::LocalFacebookGraph::Shared();
}

// Yields a user only with a non-empty id, so callers can use the id as a key without checking it.
platform::FacebookUser CheckedUser(const Json& request) {
    std::string token = attr::String(request, "accessToken");
    if (token.size() > kMaxTokenBytes)
        throw RequestError("invalid_accessToken");
    auto user = Graph().Me(token);
    if (!user || user->id.empty())
        throw RequestError("facebook_token_invalid");
    return *user;
}

// Either links the Facebook id to the signed-in account or logs in with it, creating an account at
// first use.
Json FacebookConnect(RequestContext& ctx) {
    platform::FacebookUser user = CheckedUser(ctx.request);
    bool link = attr::BoolOr(ctx.request, "linkToCurrentPlayer", false);
    AccountProfiles profiles(ctx.store.Db());
    if (link) {
        // The request is open to anyone because it also serves as a login, so linking has to check
        // the sign-in here.
        if (ctx.session.accountId.empty())
            throw RequestError("not_authenticated");
        auto account = ctx.store.AccountById(ctx.session.accountId);
        if (!account || account->deleted)
            throw RequestError("not_authenticated");
        profiles.LinkFacebook(account->id, user.id);
        return reply::Data(Json{{"facebookId", user.id}});
    }

    std::optional<AccountRecord> account;
    if (auto id = profiles.AccountByFacebook(user.id))
        account = ctx.store.AccountById(*id);
    // Within the restore period RefuseRemoved throws and offers the code. If it returns, the
    // period is over and the login is still refused; it does not go on to create a new account.
    if (account && account->deleted) {
        RefuseRemoved(ctx, account);
        throw RequestError("authenticate_error_player_removed");
    }
    if (!account) {
        // Cut to 50 characters rather than refused, since the player did not type this name here.
        std::string name = engine::text::Left(engine::text::Trim(user.name), kMaxNameChars);
        if (name.empty() || !engine::text::IsValidUtf8(name))
            name = "#guest" + WebServiceStore::RandomHex(3);
        account = ctx.store.CreateAccount(std::nullopt, std::nullopt, "", name);
        profiles.LinkFacebook(account->id, user.id);
    }
    // Checked before the session is touched, so a banned account gets neither a signed-in
    // connection nor a token.
    int64_t remain = account->bannedUntilMs - engine::Clock::NowUtcMs();
    if (remain > 0)
        throw RequestError(
            "player_banned",
            Json{{"id", account->id}, {"messageBan", account->banMessage}, {"remainTime", remain}});
    ctx.session.accountId = account->id;
    Json out = Json::object();
    out["accessToken"] = ctx.store.CreateSession(account->id);
    out["userId"] = account->id;
    out["displayName"] = account->name;
    out["newPlayer"] = account->newPlayer;
    return out;
}

}  // namespace

// Must run after RegisterBuiltInHandlers: it looks up the handlers already registered and
// registers wrappers around them under the same names. A handler not found is left unwrapped.
void RegisterAuthHandlers(Router& router) {
    using A = Router::Access;
    router.OnRequest(".FacebookConnectRequest", FacebookConnect, A::Anyone);
    if (auto login = router.RequestHandler(".DeviceAuthenticationRequest"))
        router.OnRequest(".DeviceAuthenticationRequest", CheckRemovedDevice(login), A::Anyone);
    if (auto login = router.RequestHandler(".AuthenticationRequest"))
        router.OnRequest(".AuthenticationRequest", CheckRemovedUserName(login), A::Anyone);
    if (auto removal = router.RequestHandler(".RemovePlayerDataRequest"))
        router.OnRequest(".RemovePlayerDataRequest", RecordRemoval(removal), A::SignedIn);
}

}  // namespace devserver
