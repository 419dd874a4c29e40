/*
 * Reads configuration and per-player JSON, moves chips and gems, and validates names and chat text
 * for the handlers. Balance changes made here go through ChangeBalance, which updates the account
 * and writes the log row together. ChangeChips and ChangeGems push the result at once; Credit
 * stays silent so that a caller with its own transaction can commit first and then call
 * PushBalance. Refused input is thrown as RequestError, while a balance that cannot be changed
 * comes back as an empty optional.
 */
#include "devserver/webservice/ServiceBooks.h"

#include "devserver/webservice/DefaultConfig.h"
#include "devserver/webservice/TransactionLog.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

// The change and its transaction-log row are one unit: both stay or neither.
std::optional<int64_t> ChangeBalance(RequestContext& ctx, const char* column,
                                     const std::string& accountId, int64_t delta,
                                     const std::string& log) {
    Database& db = ctx.store.Db();
    Database::Transaction unit(db);
    // The test and the change are one statement, so the balance cannot move between them. With 100
    // chips, a delta of -100 leaves 0, while -150 matches no row and returns none, as does an
    // unknown account. The column name is joined into the SQL, so it must be a fixed literal and
    // not request data.
    Statement update(db, std::string("UPDATE accounts SET ") + column + " = " + column +
                             " + ?2 WHERE id = ?1 AND " + column + " + ?2 >= 0");
    if (update.Bind(1, accountId).Bind(2, delta).Run() == 0)
        return std::nullopt;
    // Read back inside the same transaction, so the log row and the returned value hold the
    // balance right after this change.
    Statement read(db, std::string("SELECT ") + column + " FROM accounts WHERE id = ?1");
    read.Bind(1, accountId);
    if (!read.Step())
        return std::nullopt;
    const int64_t balance = read.Int(0);
    TransactionLog::Write(
        db, accountId,
        std::string_view(column) == "gems" ? TransactionLog::GEM : TransactionLog::CHIP, balance,
        delta, log);
    unit.Commit();
    return balance;
}

}  // namespace

Json ServiceBooks::Config(WebServiceStore& store, std::string_view shortCode) {
    auto records = store.ConfigRecords();
    if (auto it = records.find(std::string(shortCode)); it != records.end()) {
        // Text that does not parse gives a discarded value instead of an exception. That, or JSON
        // that is not an object, falls through to the default. A readable stored record is used
        // whole and is not merged with the default.
        Json parsed = Json::parse(it->second, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object())
            return parsed;
    }
    const Json& defaults = DefaultConfig();
    auto it = defaults.find(std::string(shortCode));
    return it != defaults.end() && it->is_object() ? *it : Json::object();
}

int64_t ServiceBooks::DayNumber(int64_t utcMs) {
    int64_t day = utcMs / DAY_MS;
    // Division truncates toward zero, which would put the last moments of 1969 in day 0. For -1
    // the quotient is 0 with a remainder, so the result is -1; exactly -86400000 is already -1 and
    // needs no correction.
    return utcMs < 0 && utcMs % DAY_MS != 0 ? day - 1 : day;
}

AccountRecord ServiceBooks::Me(RequestContext& ctx) {
    auto account = ctx.store.AccountById(ctx.session.accountId);
    // An empty account id is looked up like any other, so a handler open to anyone that calls this
    // depends on the lookup to refuse it.
    if (!account || account->deleted)
        throw RequestError("user_not_exists");
    return *account;
}

std::optional<int64_t> ServiceBooks::ChangeChips(RequestContext& ctx, const std::string& accountId,
                                                 int64_t delta, const std::string& log) {
    auto balance = ChangeBalance(ctx, "chips", accountId, delta, log);
    // Pushed as soon as the change returns. Inside a transaction of the caller this would be
    // before the outer commit; use Credit and PushBalance there.
    if (balance)
        ctx.server.Push(accountId, "currency_update_chip_msg",
                        Json{{"chip", *balance}, {"chipChange", delta}, {"log", log}});
    return balance;
}

std::optional<int64_t> ServiceBooks::ChangeGems(RequestContext& ctx, const std::string& accountId,
                                                int64_t delta, const std::string& log) {
    auto balance = ChangeBalance(ctx, "gems", accountId, delta, log);
    if (balance)
        ctx.server.Push(accountId, "currency_update_gem_msg",
                        Json{{"gem", *balance}, {"gemChange", delta}, {"log", log}});
    return balance;
}

std::optional<int64_t> ServiceBooks::Credit(RequestContext& ctx, const std::string& accountId,
                                            const char* column, int64_t delta,
                                            const std::string& log) {
    // Maps the argument to one of two literals, so no other text reaches the SQL. Any name except
    // "gems" means chips.
    return ChangeBalance(ctx, std::string_view(column) == "gems" ? "gems" : "chips", accountId,
                         delta, log);
}

void ServiceBooks::PushBalance(RequestContext& ctx, const std::string& accountId,
                               const char* column, int64_t balance, int64_t delta,
                               const std::string& log) {
    if (std::string_view(column) == "gems")
        ctx.server.Push(accountId, "currency_update_gem_msg",
                        Json{{"gem", balance}, {"gemChange", delta}, {"log", log}});
    else
        ctx.server.Push(accountId, "currency_update_chip_msg",
                        Json{{"chip", balance}, {"chipChange", delta}, {"log", log}});
}

// Checked whole before anything is paid, so a bad entry pays nothing.
void ServiceBooks::CheckPackages(const Json& packages) {
    // An empty array is valid and pays nothing.
    if (!packages.is_array())
        throw RequestError("invalid_reward_config");
    for (const auto& p : packages) {
        // The order matters: contains guards each member access, and the integer test comes before
        // the value is read as one.
        if (!p.is_object() || !p.contains("value") || !p["value"].is_number_integer() ||
            p["value"].get<int64_t>() < 0 || !p.contains("type") || !p["type"].is_string())
            throw RequestError("invalid_reward_config");
    }
}

Json ServiceBooks::PayPackages(RequestContext& ctx, const std::string& accountId,
                               const Json& packages, const std::string& log) {
    CheckPackages(packages);
    Json paid = Json::array();
    for (const auto& p : packages) {
        Json item = Json::object();
        item["value"] = p["value"];
        item["type"] = p["type"];
        // The id is optional in the configuration, but the returned item always has one, empty
        // when it was not given.
        item["id"] = p.value("id", std::string());
        const std::string& type = p["type"].get_ref<const std::string&>();
        int64_t value = p["value"].get<int64_t>();
        // Each entry is a separate change with its own log row and push. A zero value is listed in
        // the result without touching the balance, and so is any type other than CHIP and GEM,
        // which the caller has to deliver.
        if (type == "CHIP" && value > 0)
            ChangeChips(ctx, accountId, value, log);
        else if (type == "GEM" && value > 0)
            ChangeGems(ctx, accountId, value, log);
        paid.push_back(std::move(item));
    }
    return paid;
}

Json ServiceBooks::PlayerValue(WebServiceStore& store, std::string_view name,
                               std::string_view accountId) {
    // The key is the name, a dot and the account id, the same form SetPlayerValue writes; both
    // must change together or stored values are no longer found.
    auto text = store.Value(std::string(name) + "." + std::string(accountId));
    if (!text)
        return Json::object();
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    return parsed.is_object() ? parsed : Json::object();
}

void ServiceBooks::SetPlayerValue(WebServiceStore& store, std::string_view name,
                                  std::string_view accountId, const Json& value) {
    // Replaces the whole value, so a caller changing one member has to write back the others too.
    // Dumping throws if a string in it is not valid UTF-8.
    store.SetValue(std::string(name) + "." + std::string(accountId), value.dump());
}

std::string ServiceBooks::PlayerName(const Json& request, const char* member) {
    // Trimmed first, so surrounding spaces do not count toward the minimum length.
    std::string name = engine::text::Trim(attr::String(request, member));
    // A name the app would send back to the new-player set-up is refused.
    if (!engine::text::IsValidUtf8(name) || engine::text::CodePointCount(name) < MIN_NAME ||
        engine::text::CodePointCount(name) > MAX_NAME || name.find("#guest") != std::string::npos)
        throw RequestError("invalid_name");
    // Read as unsigned, because the bytes of multi-byte characters are 0x80 and above and would be
    // negative, and so below 0x20, as signed char.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            throw RequestError("invalid_name");
    return name;
}

std::string ServiceBooks::ChatText(const Json& request, const char* name) {
    // An absent member is read as empty text and ends in the same error as a line of only spaces.
    std::string text = attr::StringOr(request, name, "");
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
    if (text.empty())
        throw RequestError(std::string("invalid_") + name);
    size_t codePoints = 0;
    for (unsigned char c : text)
        codePoints += (c & 0xC0) != 0x80 ? 1 : 0;
    if (codePoints > MAX_CHAT)
        throw RequestError("message_too_long");
    return text;
}

}  // namespace devserver
