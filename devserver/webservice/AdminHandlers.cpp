// The staff console's events, every one behind the staff gate (AdminGate), and the built-in
// ban request behind the same gate: account lists and searches, balance changes, renames,
// bans and chat bans, system messages, logins, sale-offs, inbox messages, house ads,
// leaderboard removal, gift codes, transactions, the dice lock, the piggy bank and the agency
// mark. Each checks its input whole before it changes anything.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/AdminGate.h"
#include "devserver/webservice/GiftCodeBook.h"
#include "devserver/webservice/HouseAdBook.h"
#include "devserver/webservice/InboxBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/ShopCatalogue.h"
#include "devserver/webservice/TransactionLog.h"
#include "devserver/webservice/VipPoints.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "devserver/webservice/WorldChatRoom.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// Caps what AccountAll and the name search return. The search still looks through every live
// account and stops at 100 hits, so the cap limits its reply, not its reach.
constexpr int64_t MAX_LIST = 100;
constexpr int64_t MAX_TRANSACTIONS_PAGE = 50;
// The day limits also keep the millisecond arithmetic small: the largest, 3650 days, is
// 315,360,000,000 ms, which added to the current time stays far inside an int64. Days holds a
// larger ban or lock to its limit, while gift and sale lengths beyond theirs are refused.
constexpr int64_t MAX_BAN_DAYS = 3000;
constexpr int64_t MAX_LOCK_DAYS = 3650;
constexpr int64_t MAX_GIFT_DAYS = 3650;
constexpr int64_t MAX_CODES = 1000;
constexpr int64_t MAX_SALE_DAYS = 365;
// Both code lengths are compared with a byte count. GiftCodeGlobalCreate admits only ASCII
// characters, so for any code that passes, bytes and characters are the same number.
constexpr size_t MIN_GLOBAL_CODE = 6;
constexpr size_t MAX_GLOBAL_CODE = 32;
constexpr size_t MAX_PACKAGES = 20;
constexpr size_t MAX_TITLE = 100;
constexpr size_t MAX_MESSAGE = 2000;
constexpr size_t MAX_CODE = 64;
// The sender of staff notices and world-chat posts.
constexpr const char* STAFF_SENDER = "admin";
constexpr const char* STAFF_CHAT_NAME = "[SYSTEM]";
// The accepted values of "leaderboardId"; each is also the member name under which
// LeaderboardUserRemove stores its mark.
constexpr std::array<const char*, 3> LEADERBOARDS = {"topchip", "topgem", "toplove"};

// Finds the account a request is aimed at. An unknown id and a deleted account give the same
// error, so callers need no check of their own. The record is a copy taken now: balances or names
// changed later in the handler do not show in it.
AccountRecord LiveTarget(RequestContext& ctx, const char* member = "targetId") {
    auto account = ctx.store.AccountById(attr::String(ctx.request, member));
    if (!account || account->deleted)
        throw RequestError("user_not_exists");
    return *account;
}

// A whole number of days in [0, max]; a larger one is held to max.
int64_t Days(const Json& request, const char* member, int64_t max) {
    int64_t days = attr::Int64(request, member);
    if (days < 0)
        throw RequestError(std::string("invalid_") + member);
    // Only the upper end is held: with a limit of 3000, 5000 becomes 3000, while -1 has already
    // been refused above. 0 passes, and the callers read it as "lift the ban" or "open the game".
    return std::min(days, max);
}

// A text of 1 to max code points after trimming.
std::string Text(const Json& request, const char* member, size_t max) {
    // Trimming comes first, so a text of blanks counts as empty and outer spaces do not use up the
    // limit. The UTF-8 check stands before the count because code points mean nothing in a
    // malformed text. The trimmed text is what callers store or send.
    std::string text = engine::text::Trim(attr::StringOr(request, member, ""));
    if (text.empty() || !engine::text::IsValidUtf8(text) ||
        engine::text::CodePointCount(text) > max)
        throw RequestError(std::string("invalid_") + member);
    return text;
}

// The reward list of "jsonData": {"packages": [{"type": CHIP or GEM, "value" > 0}, ...]}, as
// the stores keep it.
Json Packages(const Json& request) {
    // A missing or non-object "jsonData" is refused, but an empty "packages" array passes and
    // gives an empty reward list. One bad entry refuses the whole list, so callers run this before
    // they deliver or store anything.
    auto data = request.find("jsonData");
    if (data == request.end() || !data->is_object())
        throw RequestError("invalid_jsonData");
    auto list = data->find("packages");
    if (list == data->end() || !list->is_array() || list->size() > MAX_PACKAGES)
        throw RequestError("invalid_jsonData");
    Json out = Json::array();
    for (const Json& p : *list) {
        if (!p.is_object() || !p.contains("type") || !p["type"].is_string())
            throw RequestError("invalid_jsonData");
        const std::string& type = p["type"].get_ref<const std::string&>();
        if (type != "CHIP" && type != "GEM")
            throw RequestError("invalid_jsonData");
        int64_t value = attr::Int64(p, "value");
        if (value <= 0)
            throw RequestError("invalid_jsonData");
        // Each entry is built anew from the two checked values. Other members of the request's
        // entry are dropped, and "id" is empty whatever was sent.
        out.push_back(Json{{"value", value}, {"type", type}, {"id", ""}});
    }
    return out;
}

// Reads the ids in the wanted order, then loads each full record. orderSql becomes part of the
// statement's text, so it must be a constant of this code and never anything from a request. The
// limit is bound as a value; -1, as the name search and the send to everyone pass, means no limit
// in SQLite.
std::vector<AccountRecord> LiveAccounts(RequestContext& ctx, const std::string& orderSql,
                                        int64_t limit) {
    std::vector<std::string> ids;
    {
        // The lock covers the id query alone and is released at the end of this block, before the
        // records are loaded one by one.
        Database& db = ctx.store.Db();
        auto lock = db.Lock();
        // The profile table exists once any profile was read or written.
        AccountProfiles profiles(db);
        // The LEFT JOIN keeps accounts that have no profile row; an inner join would drop them
        // from every list, even from those ordered by date or balance.
        Statement s(db,
                    "SELECT a.id FROM accounts a LEFT JOIN account_profiles p ON p.account_id = "
                    "a.id WHERE a.deleted = 0 ORDER BY " +
                        orderSql + " LIMIT ?1");
        s.Bind(1, limit);
        while (s.Step())
            ids.push_back(s.Text(0));
    }
    std::vector<AccountRecord> out;
    // An account that can no longer be found by the time its record is loaded is skipped, so the
    // result may be shorter than the list of ids. The order of the ids is kept.
    for (const auto& id : ids)
        if (auto account = ctx.store.AccountById(id))
            out.push_back(std::move(*account));
    return out;
}

Json AccountsReply(RequestContext& ctx, const std::vector<AccountRecord>& accounts) {
    AccountProfiles profiles(ctx.store.Db());
    Json list = Json::array();
    for (const auto& account : accounts)
        list.push_back(profiles.AccountJson(account));
    return reply::Data(Json{{"accounts", std::move(list)}});
}

// ---- accounts --------------------------------------------------------------------------------

Json AccountAll(RequestContext& ctx) {
    // The requested type only selects one of the fixed orders below, so no request text reaches
    // the SQL. Each order ends in the id, which makes it total: the cut at 100 rows falls at the
    // same place for the same data. For PURCHASE, COALESCE turns a missing profile or counter into
    // 0, so such accounts sort with those that never bought.
    const std::string type = attr::String(ctx.request, "type");
    // Newest accounts break every tie.
    std::string order;
    if (type == "DATE")
        order = "a.created_at DESC, a.id";
    else if (type == "CHIP")
        order = "a.chips DESC, a.created_at DESC, a.id";
    else if (type == "GEM")
        order = "a.gems DESC, a.created_at DESC, a.id";
    else if (type == "PURCHASE")
        order =
            "COALESCE(json_extract(p.data, '$.purchasedCount'), 0) DESC, a.created_at DESC, a.id";
    else
        throw RequestError("invalid_type");
    return AccountsReply(ctx, LiveAccounts(ctx, order, MAX_LIST));
}

// A case-insensitive substring of the name, compared here rather than by a pattern in SQL, so
// that nothing the staff types is a wildcard.
Json AccountSearchName(RequestContext& ctx) {
    // Both sides are put in upper case before they are compared: "an" becomes "AN" and is found in
    // "DANIEL". Text has already refused an empty search, which would match every account.
    const std::string wanted = engine::text::ToUpper(Text(ctx.request, "name", B::MAX_NAME));
    std::vector<AccountRecord> found;
    for (auto& account : LiveAccounts(ctx, "a.created_at DESC, a.id", -1)) {
        if (engine::text::ToUpper(account.name).find(wanted) == std::string::npos)
            continue;
        found.push_back(std::move(account));
        // Checked right after each hit is added, so the list stops at exactly 100. As the accounts
        // come newest first, those are the 100 newest matches.
        if (static_cast<int64_t>(found.size()) == MAX_LIST)
            break;
    }
    return AccountsReply(ctx, found);
}

Json AccountSearchId(RequestContext& ctx) {
    const AccountRecord account = LiveTarget(ctx);
    return reply::Data(Json{{"accountData", AccountProfiles(ctx.store.Db()).AccountJson(account)}});
}

// A chip or gem change: refused when it would leave the balance below 0; a shop change counts
// as a purchase and a VIP one adds the VIP points.
Json BalanceChange(RequestContext& ctx, bool gem) {
    // Everything that can be refused in the request is read and checked before the balance moves;
    // a bad "vipPoint" found afterwards would leave the chips or gems changed behind an error
    // reply.
    const AccountRecord target = LiveTarget(ctx);
    const int64_t change = attr::Int64(ctx.request, gem ? "gemChange" : "chipChange");
    const bool isShop = attr::BoolOr(ctx.request, "isShop", false);
    const bool isVip = attr::BoolOr(ctx.request, "isVip", false);
    const int64_t vipPoint = attr::Int64Or(ctx.request, "vipPoint", 0);
    if (vipPoint < 0)
        throw RequestError("invalid_vipPoint");
    const std::string log = gem ? "admin_gem_change" : "admin_chip_change";
    const auto balance = gem ? B::ChangeGems(ctx, target.id, change, log)
                             : B::ChangeChips(ctx, target.id, change, log);
    // An empty result means the change did not happen: with 500 chips, a change of -600 ends here.
    // The profile below is then untouched, so a refused change counts neither as a purchase nor
    // towards VIP.
    if (!balance)
        throw RequestError(gem ? "not_enough_gem" : "not_enough_chip");
    // Skips the profile when there is nothing to add, as with a VIP change of 0 points. When both
    // flags are set, the purchase and the points go into the same profile object and are saved by
    // one Put. A profile without a counter starts from 0, so its first shop change stores 1.
    if (isShop || (isVip && vipPoint > 0)) {
        AccountProfiles profiles(ctx.store.Db());
        Json profile = profiles.Get(target.id);
        if (isShop) {
            profile["paidUser"] = true;
            profile["purchasedCount"] = profile.value("purchasedCount", 0) + 1;
        }
        if (isVip)
            VipPoints::Add(profile, vipPoint, B::Config(ctx.store, "vipConfig"));
        profiles.Put(target.id, profile);
    }
    return reply::Data();
}

Json AccountNameUpdate(RequestContext& ctx) {
    // The account is looked up before the name is read, so an unknown target answers
    // "user_not_exists" even when the name is bad too.
    const AccountRecord target = LiveTarget(ctx);
    ctx.store.SetName(target.id, B::PlayerName(ctx.request, "name"));
    return reply::Data();
}

// ---- bans, messages, logins ------------------------------------------------------------------

Json Ban(int64_t untilMs, int64_t nowMs) {
    // Turns an end time into the time left. An end of 5000 at time 2000 gives 3000 and isBan true;
    // an end in the past, or the 0 stored for a lifted ban, gives 0 and false, never a negative
    // time.
    const int64_t remain = std::max<int64_t>(0, untilMs - nowMs);
    return Json{{"isBan", remain > 0}, {"remainTime", remain}};
}

Json GlobalChatBan(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    const int64_t days = Days(ctx.request, "dayTime", MAX_BAN_DAYS);
    const int64_t now = engine::Clock::NowUtcMs();
    // Two days make 172,800,000 ms. The store keeps the end of the ban, while the push carries its
    // length. For 0 days the stored end is 0 rather than the current time, and the pushed length
    // is 0 as well. The ban is stored before the player hears of it.
    const int64_t banTime = days * B::DAY_MS;
    B::SetPlayerValue(ctx.store, "chat.ban", target.id,
                      Json{{"until", days > 0 ? now + banTime : 0}});
    ctx.server.Push(target.id, "global_chat_ban_msg",
                    Json{{"playerId", target.id}, {"banTime", banTime}});
    return reply::Data();
}

Json BanStatus(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    const int64_t now = engine::Clock::NowUtcMs();
    // A player without a stored chat ban reads as 0, which Ban reports as not banned. The default
    // is typed int64_t because it decides the type the JSON value is read as; a plain 0 would read
    // the end time as an int and cut it.
    const int64_t chatUntil =
        B::PlayerValue(ctx.store, "chat.ban", target.id).value("until", int64_t{0});
    return reply::Data(
        Json{{"banData", Ban(target.bannedUntilMs, now)}, {"banChatData", Ban(chatUntil, now)}});
}

// The staff ban: the built-in request's own handler, with a length of more than 3000 days held
// to 3000 days, so that the end time cannot overflow.
Router::Handler BanPlayer(Router::Handler builtIn) {
    // The built-in handler is moved into the lambda, since the returned handler is kept and called
    // long after this function ends. LiveTarget is called only for its refusal; its record is not
    // used.
    return [builtIn = std::move(builtIn)](RequestContext& ctx) {
        LiveTarget(ctx);
        const int64_t time = attr::Int64(ctx.request, "time");
        if (time < 0)
            throw RequestError("invalid_time");
        // The built-in handler reads its length from the request, so the limit has to be written
        // into one. A copy takes the new "time", and a second context joins it to the same
        // session, store and server. The limit is 259,200,000,000 ms; a shorter time passes
        // unchanged.
        Json held = ctx.request;
        held["time"] = std::min(time, MAX_BAN_DAYS * B::DAY_MS);
        RequestContext heldCtx{held, ctx.session, ctx.store, ctx.server, ctx.passwords};
        return builtIn(heldCtx);
    };
}

Json SystemMessageSend(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    const std::string code = Text(ctx.request, "code", MAX_CODE);
    const std::string message = Text(ctx.request, "message", MAX_MESSAGE);
    // The flag only travels in the push. This handler ends no session itself, unlike
    // SystemResetPassword.
    const bool needLogout = attr::BoolOr(ctx.request, "needLogout", false);
    ctx.server.Push(target.id, "system_code_msg",
                    Json{{"code", code}, {"message", message}, {"needLogout", needLogout}});
    return reply::Data();
}

Json SystemPlayerInfo(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    // An account without a user name answers with an empty string, so the member is present in
    // each successful reply.
    return reply::Data(
        Json{{"playerData", {{"_id", target.id}, {"userName", target.userName.value_or("")}}}});
}

// A random password, kept only as its hash, answered once (the reply is not kept for resends)
// and never logged; the account's sessions end with it.
Json SystemResetPassword(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    // An account without a user name is refused before a password is drawn, so nothing about it
    // changes.
    if (!target.userName)
        throw RequestError("no_user_login");
    const std::string password = WebServiceStore::RandomHex(6);
    // The new hash is stored before the sessions end. In the other order, a login with the old
    // password between the two steps would open a session that outlives the reset.
    ctx.store.SetPasswordHash(target.id, ctx.HashPassword(password));
    ctx.store.EndSessions(target.id);
    ctx.secretReply = true;
    return reply::Data(Json{{"newPassword", password}});
}

// ---- shops, inbox, chat, dice ----------------------------------------------------------------

Json ShopSaleAdd(RequestContext& ctx) {
    const std::string shopId = attr::String(ctx.request, "shopId");
    // The id may name a chip pack or a gem pack; only one found in neither list is refused.
    if (!ShopCatalogue::FindChipPack(shopId) && !ShopCatalogue::FindGemPack(shopId))
        throw RequestError("shop_not_exists");
    const int64_t sale = attr::Int64(ctx.request, "sale");
    if (sale < 1 || sale > 100)
        throw RequestError("invalid_sale");
    const int64_t days = attr::Int64(ctx.request, "saleDayTime");
    if (days < 1 || days > MAX_SALE_DAYS)
        throw RequestError("invalid_saleDayTime");
    // The percentage is stored as a fraction: a sale of 25 becomes 0.25. The end is counted from
    // now, and since both ranges start at 1, neither an empty sale nor one that has already ended
    // can be set here.
    ShopCatalogue(ctx.store.Db())
        .SetSaleOff(shopId, static_cast<float>(sale) / 100.0f,
                    engine::Clock::NowUtcMs() + days * B::DAY_MS);
    return reply::Data();
}

Json InboxSend(RequestContext& ctx) {
    // This event names its receiver in "toId", not "targetId". Title, message and rewards are all
    // checked before the delivery.
    const AccountRecord target = LiveTarget(ctx, "toId");
    const std::string title = Text(ctx.request, "title", MAX_TITLE);
    const std::string message = Text(ctx.request, "message", MAX_MESSAGE);
    const Json packages = Packages(ctx.request);
    InboxBook::Deliver(ctx.server, target.id, STAFF_SENDER, title, message, packages);
    return reply::Data();
}

Json InboxSendAll(RequestContext& ctx) {
    const std::string title = Text(ctx.request, "title", MAX_TITLE);
    const std::string message = Text(ctx.request, "message", MAX_MESSAGE);
    const Json packages = Packages(ctx.request);
    // The texts and rewards were checked once above, so a bad one stops the send before anyone
    // gets a message. The receivers are listed before the first delivery, oldest account first; an
    // account created during the loop is not among them.
    for (const auto& account : LiveAccounts(ctx, "a.created_at, a.id", -1))
        InboxBook::Deliver(ctx.server, account.id, STAFF_SENDER, title, message, packages);
    return reply::Data();
}

Json GlobalChat(RequestContext& ctx) {
    const std::string text = B::ChatText(ctx.request, "message");
    // The post goes out under the fixed staff sender and name, so players do not see which staff
    // account wrote it.
    ctx.server.WorldChat().Post(ctx.server, STAFF_SENDER, STAFF_CHAT_NAME, text,
                                engine::Clock::NowUtcMs());
    return reply::Data();
}

// The dice game stays locked for that many days from now; 0 opens it.
Json BauCuaSetOpen(RequestContext& ctx) {
    const int64_t days = Days(ctx.request, "dayTime", MAX_LOCK_DAYS);
    const int64_t until = days > 0 ? engine::Clock::NowUtcMs() + days * B::DAY_MS : 0;
    ctx.store.SetValue("baucua_unlock_at", std::to_string(until));
    return reply::Data();
}

// ---- house ads, leaderboards, gift codes, transactions -----------------------------------------

Json AdRecord(const Json& request) {
    // Builds a record that holds all five members, with an empty string for each one the request
    // leaves out. An update without "link" therefore hands Edit an empty link, not an absent one.
    Json ad = Json::object();
    for (const char* member : {"shortCode", "name", "type", "link", "imageLink"})
        ad[member] = attr::StringOr(request, member, "");
    return ad;
}

Json AdsAll(RequestContext& ctx) {
    return reply::Data(Json{{"allAds", HouseAdBook(ctx.store).List()}});
}

Json AdsAdd(RequestContext& ctx) {
    HouseAdBook(ctx.store).Add(AdRecord(ctx.request));
    return reply::Data();
}

Json AdsUpdate(RequestContext& ctx) {
    HouseAdBook(ctx.store).Edit(AdRecord(ctx.request));
    return reply::Data();
}

Json AdsDelete(RequestContext& ctx) {
    HouseAdBook(ctx.store).Delete(attr::String(ctx.request, "shortCode"));
    return reply::Data();
}

Json LeaderboardUserRemove(RequestContext& ctx) {
    const std::string board = attr::String(ctx.request, "leaderboardId");
    if (std::find(LEADERBOARDS.begin(), LEADERBOARDS.end(), board) == LEADERBOARDS.end())
        throw RequestError("invalid_leaderboardId");
    const AccountRecord target = LiveTarget(ctx);
    // The stored marks are read first and written back with one added, because a single value
    // holds them for all boards. A player marked for "topgem" who is now removed from "topchip"
    // ends with both; writing only the new mark would lose the first.
    Json removed = B::PlayerValue(ctx.store, "leaderboard.removed", target.id);
    removed[board] = true;
    B::SetPlayerValue(ctx.store, "leaderboard.removed", target.id, removed);
    return reply::Data();
}

// A length outside 1 to 3650 days is refused, not held to the limit as Days would do, so a code
// cannot be created already expired.
int64_t GiftExpiry(RequestContext& ctx) {
    const int64_t days = attr::Int64(ctx.request, "expireDayTime");
    if (days < 1 || days > MAX_GIFT_DAYS)
        throw RequestError("invalid_expireDayTime");
    return engine::Clock::NowUtcMs() + days * B::DAY_MS;
}

// One-off codes: each claimable by one player once.
Json GiftCodeCreate(RequestContext& ctx) {
    const int64_t count = attr::Int64(ctx.request, "numberCode");
    if (count < 1 || count > MAX_CODES)
        throw RequestError("invalid_numberCode");
    const Json packages = Packages(ctx.request);
    // Worked out once for the batch, so all its codes carry the same end time and the same
    // rewards.
    const int64_t expireAt = GiftExpiry(ctx);
    GiftCodeBook book(ctx.store);
    Json codes = Json::array();
    while (static_cast<int64_t>(codes.size()) < count) {
        const std::string code = engine::text::ToUpperAscii(WebServiceStore::RandomHex(5));
        // Add answers false when the code is already taken. The loop then draws another one, so
        // the reply holds exactly the requested number of codes, each of them stored. The 1 is the
        // number of players who can claim a code.
        if (book.Add(code, packages, expireAt, 1))
            codes.push_back(code);
    }
    return reply::Data(Json{{"codes", std::move(codes)}});
}

// A global code: any number of players, each once.
Json GiftCodeGlobalCreate(RequestContext& ctx) {
    // The code is trimmed and put in upper case before it is checked, so " summer_24 " is stored
    // as "SUMMER_24", 9 characters long. Inner spaces and letters outside ASCII are refused.
    const std::string code =
        engine::text::ToUpperAscii(engine::text::Trim(attr::String(ctx.request, "code")));
    if (code.size() < MIN_GLOBAL_CODE || code.size() > MAX_GLOBAL_CODE ||
        !std::all_of(code.begin(), code.end(), [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        }))
        throw RequestError("invalid_code");
    const Json packages = Packages(ctx.request);
    const int64_t expireAt = GiftExpiry(ctx);
    // The book itself reports a code that exists, so one call both tests and adds. The existing
    // code is not replaced; staff have to choose another.
    if (!GiftCodeBook(ctx.store).Add(code, packages, expireAt, GiftCodeBook::ANY_NUMBER))
        throw RequestError("gift_code_exists");
    return reply::Data();
}

Json TransactionGet(RequestContext& ctx) {
    const std::string target = attr::String(ctx.request, "targetId");
    // Looks the account up directly instead of through LiveTarget, so the transactions of a
    // deleted account can still be read. Only an unknown id is refused.
    if (!ctx.store.AccountById(target))
        throw RequestError("user_not_exists");
    // A negative page counts as the first, page 0, while a limit below 1 is an error.
    const int64_t page = std::max<int64_t>(0, attr::Int64Or(ctx.request, "page", 0));
    const int64_t limit = attr::Int64Or(ctx.request, "limit", MAX_TRANSACTIONS_PAGE);
    if (limit < 1)
        throw RequestError("invalid_limit");
    // A limit of 200 becomes 50. With 50 rows shown, the last page passed on to the log is
    // 20,000,000: times 50 that is 1,000,000,000, which fits an int, so the casts below lose
    // nothing.
    const int64_t shown = std::min(limit, MAX_TRANSACTIONS_PAGE);
    // A page beyond what an int can count is past every row.
    if (page > 1'000'000'000 / shown)
        return reply::Data(Json{{"transactions", Json::array()}});
    return reply::Data(
        Json{{"transactions", TransactionLog::Page(ctx.store, target, static_cast<int>(page),
                                                   static_cast<int>(shown))}});
}

// ---- the piggy bank and the agency mark --------------------------------------------------------

Json Bank(WebServiceStore& store, const std::string& accountId) {
    // Gives the stored bank usable numbers. Each member's type is checked before it is read,
    // because reading a string as a number would throw. A missing or non-integer "current" becomes
    // 0 and a "level" 1, and lower values are raised to these: {"current": -5} gives 0 and level
    // 1. Other stored members stay, so SaveMoneyClaim can write the whole object back. Nothing is
    // saved here.
    Json state = B::PlayerValue(store, "saveMoney", accountId);
    const int64_t current = std::max<int64_t>(0, state.value("current", Json()).is_number_integer()
                                                     ? state["current"].get<int64_t>()
                                                     : 0);
    const int64_t level = std::max<int64_t>(
        1, state.value("level", Json()).is_number_integer() ? state["level"].get<int64_t>() : 1);
    state["current"] = current;
    state["level"] = level;
    return state;
}

Json SaveMoneyGet(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    const Json bank = Bank(ctx.store, target.id);
    return reply::Data(
        Json{{"saveMoneyData", {{"current", bank["current"]}, {"level", bank["level"]}}}});
}

// Pays what the player's bank holds to the player and empties it.
Json SaveMoneyClaim(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    Json bank = Bank(ctx.store, target.id);
    const int64_t paid = bank["current"].get<int64_t>();
    // The chips are paid before the bank is emptied, so a failed payment throws while the stored
    // amount is still there. An empty bank skips the balance change, and the reply then shows a
    // package of value 0.
    if (paid > 0 && !B::ChangeChips(ctx, target.id, paid, "admin_save_money_claim"))
        throw RequestError("user_not_exists");
    // Only the amount is cleared; the level stays as it was.
    bank["current"] = 0;
    B::SetPlayerValue(ctx.store, "saveMoney", target.id, bank);
    return reply::Data(
        Json{{"saveMoneyPackage", Json::array({{{"value", paid}, {"type", "CHIP"}, {"id", ""}}})}});
}

Json AgencySet(RequestContext& ctx) {
    const AccountRecord target = LiveTarget(ctx);
    const bool isAgency = attr::BoolOr(ctx.request, "isAgency", false);
    const int64_t level = attr::Int64Or(ctx.request, "levelAgency", 0);
    if (level < 0 || level > 100)
        throw RequestError("invalid_levelAgency");
    auto bonus = ctx.request.find("bonusAgency");
    // A missing bonus, or one that is not a number, counts as 0. In the same way an absent
    // "isAgency" means false, so a request without it takes the mark away.
    const double bonusAgency =
        bonus != ctx.request.end() && bonus->is_number() ? bonus->get<double>() : 0.0;
    // The bonus is a fraction: 0.05 passes and 5 is refused. The test is written as "not inside
    // the range" because every comparison with NaN is false, so NaN is refused too.
    if (!(bonusAgency >= 0.0 && bonusAgency <= 1.0))
        throw RequestError("invalid_bonusAgency");
    AccountProfiles(ctx.store.Db()).SetAgency(target.id, isAgency, level, bonusAgency);
    return reply::Data();
}

// The border catalogue is the shipped file, read once per process; staff cannot edit it here.
Json BorderEdit(RequestContext& ctx) {
    // The value is read and dropped; whatever it holds, the call ends in an error and changes
    // nothing.
    attr::String(ctx.request, "borderId");
    throw RequestError("border_catalogue_read_only");
}

// One row of the table below: the event's name and the bare handler, not yet behind the gate.
struct AdminEvent {
    const char* key;
    Router::Handler handler;
};

}  // namespace

// Handlers are listed in a table so that one loop puts each behind the gate. A new event belongs
// in the table; registered on the router directly, it would run for any caller the router lets
// through.
void RegisterAdminHandlers(Router& router) {
    const AdminEvent events[] = {
        {"admin_account_all", AccountAll},
        {"admin_account_search_name", AccountSearchName},
        {"admin_account_search_id", AccountSearchId},
        {"admin_account_chip_change",
         [](RequestContext& ctx) {
             return BalanceChange(ctx, false);
         }},
        {"admin_account_gem_change",
         [](RequestContext& ctx) {
             return BalanceChange(ctx, true);
         }},
        {"admin_account_name_update", AccountNameUpdate},
        {"admin_global_chat", GlobalChat},
        {"admin_global_chat_ban", GlobalChatBan},
        {"admin_system_ban_status", BanStatus},
        {"admin_system_message_send", SystemMessageSend},
        {"admin_system_player_info", SystemPlayerInfo},
        {"admin_system_reset_password", SystemResetPassword},
        {"admin_shop_sale_add", ShopSaleAdd},
        {"admin_inbox_send", InboxSend},
        {"admin_inbox_send_all", InboxSendAll},
        {"admin_ads_all", AdsAll},
        {"admin_ads_add", AdsAdd},
        {"admin_ads_update", AdsUpdate},
        {"admin_ads_delete", AdsDelete},
        {"admin_leaderboard_user_remove", LeaderboardUserRemove},
        {"admin_gift_code_create", GiftCodeCreate},
        {"admin_gift_code_global_create", GiftCodeGlobalCreate},
        {"admin_transaction_get", TransactionGet},
        {"admin_baucua_set_open", BauCuaSetOpen},
        {"admin_save_money_get", SaveMoneyGet},
        {"admin_save_money_claim", SaveMoneyClaim},
        {"admin_agency_set", AgencySet},
        {"admin_border_add", BorderEdit},
        {"admin_border_update", BorderEdit},
        {"admin_border_delete", BorderEdit},
        {"admin_border_gets", BorderEdit},
    };
    // The same key names the event on the router and in the audit rows, so the two cannot drift
    // apart.
    for (const AdminEvent& event : events)
        router.OnEvent(event.key, AdminGate::Wrap(event.key, event.handler));
    // The built-in handler is fetched while the arguments are built, before OnRequest registers
    // the gated one under the same name. It must therefore be on the router before this function
    // runs.
    router.OnRequest(
        ".BanPlayerRequest",
        AdminGate::Wrap(".BanPlayerRequest", BanPlayer(router.RequestHandler(".BanPlayerRequest"))),
        Router::Access::SignedIn);
}

}  // namespace devserver
