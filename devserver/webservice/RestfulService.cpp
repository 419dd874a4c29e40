/*
 * Answers plain HTTP requests: Handle cuts the path down, sends the login to Login and, once the
 * token has named an account, the wheel paths to DailyWheel. Each wheel request runs in one
 * transaction that loads the player's row, changes it and saves it, and the client is told of a
 * new balance only after the commit. A spin takes two requests: "result" draws a value and stores
 * it as pending, "accept" pays it and spends the token. The random generator is shared by all
 * players.
 */
#include "devserver/webservice/RestfulService.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/TransactionLog.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

// The values the wheel's segments show, so that the wheel stops at what it pays.
constexpr int64_t kWheelValues[] = {0, 1, 2, 3, 5};

HttpAnswer ErrorAnswer(int status, const std::string& code) {
    return {status, nlohmann::json{{"error", code}}.dump()};
}

// Returns the first field of that name from a form body, decoded: for "deviceId=a%2Bb+c&x=1" it
// gives "a+b c". A missing field and an empty one both give an empty string. Names are compared as
// sent, without decoding.
std::string FormField(const std::string& body, const std::string& name) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        std::string pair = body.substr(start, end - start);
        auto eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == name) {
            std::string raw = pair.substr(eq + 1), out;
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '+') {
                    out += ' ';
                } else if (raw[i] == '%' && i + 2 < raw.size() &&
                           std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
                           std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
                    out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    out += raw[i];
                }
            }
            return out;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

RestfulService::RestfulService(WebServiceStore& store, PushFunction push)
    : _store(store), _push(std::move(push)) {
    uint64_t seed = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed);
    _random.seed(seed);
    _store.Db().Exec(R"sql(
        CREATE TABLE IF NOT EXISTS daily_wheel (
            account_id TEXT PRIMARY KEY REFERENCES accounts(id),
            tokens INTEGER NOT NULL,
            next_free_at INTEGER NOT NULL,
            chip_result INTEGER NOT NULL,
            pending INTEGER);
    )sql");
}

// The query string is dropped first, so "/morvi-resful-service/daily-wheel/token?x=1" is handled
// as "/daily-wheel/token". A known path with the wrong method gets 404.
HttpAnswer RestfulService::Handle(const std::string& method, const std::string& target,
                                  const std::string& token, const std::string& body) {
    std::string path = target.substr(0, target.find('?'));
    if (path.rfind(PREFIX, 0) != 0)
        return ErrorAnswer(404, "not_found");
    path = path.substr(std::string(PREFIX).size());
    if (path == "/login" && method == "POST")
        return Login(body);
    // The slash in the second test keeps a path such as "/daily-wheels" out.
    if (path == "/daily-wheel" || path.rfind("/daily-wheel/", 0) == 0) {
        auto accountId = _store.AccountForToken(token);
        if (!accountId)
            return ErrorAnswer(401, "not_authenticated");
        try {
            return DailyWheel(method, path, *accountId);
        } catch (const RequestError& e) {
            // Nothing was committed.
            return ErrorAnswer(409, e.Code());
        }
    }
    return ErrorAnswer(404, "not_found");
}

// Needs no token, since this is where a client gets one. An unknown device gets a new guest
// account, so the same call serves first and later logins; a banned player gets no session.
HttpAnswer RestfulService::Login(const std::string& body) {
    std::string deviceId = FormField(body, "deviceId");
    if (deviceId.empty() || deviceId.size() > 200)
        return ErrorAnswer(400, "invalid_deviceId");
    auto account = _store.AccountByDevice(deviceId);
    if (!account)
        account = _store.CreateAccount(deviceId, std::nullopt, "",
                                       "#guest" + WebServiceStore::RandomHex(3));
    if (account->bannedUntilMs > engine::Clock::NowUtcMs())
        return ErrorAnswer(403, "player_banned");
    return {200,
            nlohmann::json{{"accountId", account->id}, {"token", _store.CreateSession(account->id)}}
                .dump()};
}

// A player without a row gets the default wheel: no tokens, but a next free time of 0, so the
// first free token can be had at once.
RestfulService::Wheel RestfulService::LoadWheel(const std::string& accountId) {
    Statement s(_store.Db(),
                "SELECT tokens, next_free_at, chip_result, pending FROM daily_wheel "
                "WHERE account_id = ?1");
    s.Bind(1, accountId);
    Wheel wheel;
    if (s.Step()) {
        wheel.tokens = s.Int(0);
        wheel.nextFreeAt = s.Int(1);
        wheel.chipResult = s.Int(2);
        // Null has to be told apart from 0, because 0 is a value the wheel can draw; read as a
        // plain number, the two would look alike.
        if (s.OptionalText(3))
            wheel.pending = s.Int(3);
    }
    return wheel;
}

// Replaces the whole row, so the wheel passed in must come from LoadWheel in the same transaction,
// or the fields left out are reset.
void RestfulService::SaveWheel(const std::string& accountId, const Wheel& wheel) {
    Statement s(_store.Db(),
                "INSERT OR REPLACE INTO daily_wheel (account_id, tokens, next_free_at, "
                "chip_result, pending) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, accountId).Bind(2, wheel.tokens).Bind(3, wheel.nextFreeAt).Bind(4, wheel.chipResult);
    if (wheel.pending)
        s.Bind(5, *wheel.pending);
    else
        s.BindNull(5);
    s.Run();
}

std::string RestfulService::WheelJson(const std::string& accountId, const Wheel& wheel) const {
    // Sent as time left rather than as a clock time, and never negative: one hour after a free
    // token it is 10,800,000 ms.
    int64_t remain = std::max<int64_t>(0, wheel.nextFreeAt - engine::Clock::NowUtcMs());
    return nlohmann::ordered_json{{"accountId", accountId},
                                  {"tokenQuantity", wheel.tokens},
                                  {"remainTimeFreeToken", remain},
                                  {"chipResult", wheel.chipResult}}
        .dump();
}

HttpAnswer RestfulService::DailyWheel(const std::string& method, const std::string& path,
                                      const std::string& accountId) {
    // Opened before the wheel is loaded, so that the checks and the write see the same row. If a
    // step throws, Commit is not reached and no push goes out.
    Database::Transaction transaction(_store.Db());
    {
        Wheel wheel = LoadWheel(accountId);
        HttpAnswer answer;
        // Sent once the change is committed.
        std::optional<nlohmann::ordered_json> gemPush, chipPush;
        int64_t now = engine::Clock::NowUtcMs();
        if (path == "/daily-wheel" && method == "GET") {
            answer = {200, WheelJson(accountId, wheel)};
        } else if (path == "/daily-wheel/token" && method == "GET") {
            if (wheel.nextFreeAt > now) {
                answer = ErrorAnswer(409, "free_token_not_ready");
            } else {
                wheel.tokens += 1;
                // The period runs from the moment of the claim, so free tokens do not pile up: a
                // player who stays away for twelve hours can take one, not three.
                wheel.nextFreeAt = now + FREE_TOKEN_PERIOD_MS;
                SaveWheel(accountId, wheel);
                answer = {200, WheelJson(accountId, wheel)};
            }
        } else if (path == "/daily-wheel/result" && method == "GET") {
            // A token is needed to draw but is spent only on accepting, so a player who loses the
            // answer can ask again and gets the same value.
            if (wheel.tokens <= 0) {
                answer = ErrorAnswer(409, "no_token");
            } else {
                // A spin already drawn stays drawn until accepted: asking again changes nothing.
                if (!wheel.pending) {
                    // Both bounds are included, so with five values the index runs from 0 to 4,
                    // each equally likely.
                    std::uniform_int_distribution<size_t> pick(0, std::size(kWheelValues) - 1);
                    wheel.pending = kWheelValues[pick(_random)];
                    SaveWheel(accountId, wheel);
                }
                answer = {200, nlohmann::ordered_json{{"accountId", accountId},
                                                      {"chipResult", *wheel.pending}}
                                   .dump()};
            }
        } else if (path == "/daily-wheel/accept" && method == "POST") {
            // Tests whether a value is pending, not whether it is above 0: a drawn 0 is also
            // accepted, recorded and spends the token.
            if (!wheel.pending || wheel.tokens <= 0) {
                answer = ErrorAnswer(409, "no_result");
            } else {
                // Paid through the ledger like every other chip change the server decides.
                ChipLedger ledger(_store.Db());
                // The random part gives every accepted spin its own id, since one player accepts
                // many.
                const std::string transactionId =
                    "daily_wheel." + accountId + "." + WebServiceStore::RandomHex(8);
                ledger.Record(accountId, transactionId, WHEEL_ENTRY, *wheel.pending, WHEEL_ENTRY);
                const ChipLedger::Applied paid = ledger.Apply(accountId, transactionId);
                chipPush = nlohmann::ordered_json{
                    {"chip", paid.balance}, {"chipChange", *wheel.pending}, {"log", WHEEL_ENTRY}};
                // The result is copied before pending is cleared. Clearing it makes a second
                // accept fail with "no_result" until a new draw.
                wheel.tokens -= 1;
                wheel.chipResult = *wheel.pending;
                wheel.pending.reset();
                SaveWheel(accountId, wheel);
                answer = {200, WheelJson(accountId, wheel)};
            }
        } else if (path == "/daily-wheel/add-token" && method == "POST") {
            Statement charge(_store.Db(),
                             "UPDATE accounts SET gems = gems - ?2 WHERE id = ?1 AND gems >= ?2");
            // The balance test is part of the update, so checking and charging are one step: with
            // 4 gems no row changes and the answer is 409, with 5 the balance goes to 0.
            if (charge.Bind(1, accountId).Bind(2, ADD_TOKEN_GEMS).Run() == 0) {
                answer = ErrorAnswer(409, "not_enough_gems");
            } else {
                wheel.tokens += 1;
                SaveWheel(accountId, wheel);
                answer = {200, WheelJson(accountId, wheel)};
                // Read after the charge, so the log and the push both carry the new balance.
                const int64_t gems = _store.AccountById(accountId)->gems;
                TransactionLog::Write(_store.Db(), accountId, TransactionLog::GEM, gems,
                                      -ADD_TOKEN_GEMS, "daily_wheel_add_token");
                gemPush = nlohmann::ordered_json{{"gem", gems},
                                                 {"gemChange", -ADD_TOKEN_GEMS},
                                                 {"log", "daily_wheel_add_token"}};
            }
        } else {
            answer = ErrorAnswer(404, "not_found");
        }
        // Refusals also come through here; they have written nothing, so the commit changes
        // nothing for them.
        transaction.Commit();
        // An empty push function is allowed and means that no message is sent; calling it would
        // throw.
        if (gemPush && _push)
            _push(accountId, "currency_update_gem_msg", std::move(*gemPush));
        if (chipPush && _push)
            _push(accountId, "currency_update_chip_msg", std::move(*chipPush));
        return answer;
    }
}

}  // namespace devserver
