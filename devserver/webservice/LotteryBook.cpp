/*
 * Keeps draws, tickets and free-ticket timers in three SQLite tables and generates the lottery's
 * numbers. A ticket is inserted unused by Issue, read by NextUnused or Find, ranked by the caller
 * with Rank and closed by MarkClaimed, after which WinsAfter and Best can report it. Changes that
 * need several statements run in a transaction, and leaving one without Commit undoes it; single
 * statements hold just the database lock. The random generator is shared by draws and tickets and
 * has its own mutex.
 */
#include "devserver/webservice/LotteryBook.h"

#include <openssl/rand.h>

#include <algorithm>

namespace devserver {
namespace {

// Gives the stored form of the numbers, a JSON array such as [1,2,3,4,5,6], which ParseNumbers
// reads back.
std::string NumbersText(const LotteryBook::Numbers& numbers) {
    Json list = Json::array();
    for (int32_t n : numbers)
        list.push_back(n);
    return list.dump();
}

// Our own rows: anything else is a damaged store, which the request's handler reports.
LotteryBook::Numbers ParseNumbers(const std::string& text) {
    // With exceptions off, text that is not JSON yields a discarded value, which fails the array
    // test below and so ends as a DatabaseError like other damage.
    Json list = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    LotteryBook::Numbers numbers{};
    if (!list.is_array() || list.size() != numbers.size())
        throw DatabaseError("lottery numbers are damaged: " + text);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (!list[i].is_number_integer())
            throw DatabaseError("lottery numbers are damaged: " + text);
        numbers[i] = list[i].get<int32_t>();
    }
    return numbers;
}

// ReadTicket reads these columns by position, so the order here and its indexes 0 to 7 must change
// together. The text includes the FROM clause; callers add just the WHERE part.
constexpr const char* kTicketColumns =
    "id, owner, numbers, time, used, win_rank, chip, draw_id FROM lottery_tickets";

LotteryBook::Ticket ReadTicket(const Statement& row) {
    LotteryBook::Ticket t;
    t.id = row.Text(0);
    t.owner = row.Text(1);
    t.numbers = ParseNumbers(row.Text(2));
    t.time = row.Int(3);
    t.used = row.Int(4) != 0;
    t.winRank = static_cast<int32_t>(row.Int(5));
    t.chip = row.Int(6);
    t.drawId = row.Int(7);
    return t;
}

}  // namespace

LotteryBook::LotteryBook(WebServiceStore& store, WebServiceOptions::Lottery settings)
    : _store(store), _settings(std::move(settings)) {
    uint64_t seed = 0;
    // A configured seed makes the whole sequence of draws and tickets repeatable.
    if (_settings.randomSeed)
        seed = *_settings.randomSeed;
    else
        RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed);
    _random.seed(seed);
    // A new ticket relies on the column defaults: win_rank -1 is NO_WIN, and draw_id 0 names no
    // draw because AUTOINCREMENT ids start at 1. The index on owner, used and time serves
    // NextUnused, the one on used, win_rank and time the queries over claimed tickets.
    _store.Db().ExecOnce(R"sql(
        CREATE TABLE IF NOT EXISTS lottery_draws (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            numbers TEXT NOT NULL,
            pot INTEGER NOT NULL,
            time INTEGER NOT NULL,
            expire INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS lottery_tickets (
            id TEXT PRIMARY KEY,
            owner TEXT NOT NULL REFERENCES accounts(id),
            numbers TEXT NOT NULL,
            time INTEGER NOT NULL,
            used INTEGER NOT NULL DEFAULT 0,
            win_rank INTEGER NOT NULL DEFAULT -1,
            chip INTEGER NOT NULL DEFAULT 0,
            draw_id INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS lottery_tickets_owner ON lottery_tickets(owner, used, time);
        CREATE INDEX IF NOT EXISTS lottery_tickets_wins ON lottery_tickets(used, win_rank, time);
        CREATE TABLE IF NOT EXISTS lottery_free (
            account_id TEXT PRIMARY KEY REFERENCES accounts(id),
            free_at INTEGER NOT NULL);
    )sql");
}

LotteryBook::Numbers LotteryBook::DrawNumbers() {
    // Each call moves the generator's state, which std::mt19937_64 does not guard itself.
    std::lock_guard lock(_randomMutex);
    Numbers numbers{};
    // Rejection keeps every digit equally likely.
    constexpr uint64_t kLimit = UINT64_MAX - UINT64_MAX % 10;
    for (int32_t& n : numbers) {
        // UINT64_MAX ends in 5, so kLimit ends in 0 and the six highest values are thrown again.
        // What is left is a whole number of tens, so v % 10 favours no digit.
        uint64_t v = 0;
        do
            v = _random();
        while (v >= kLimit);
        n = static_cast<int32_t>(v % 10);
    }
    return numbers;
}

LotteryBook::Draw LotteryBook::Current(int64_t now, int64_t startPot) {
    Database& db = _store.Db();
    // The look-up and the insert share one transaction, so two callers that find the draw expired
    // cannot both start a new one. Buy and Claim call this inside a transaction of their own.
    Database::Transaction unit(db);
    Statement latest(db,
                     "SELECT id, numbers, pot, time, expire FROM lottery_draws "
                     "ORDER BY id DESC LIMIT 1");
    // A draw whose expire equals now is already over.
    if (latest.Step() && latest.Int(4) > now) {
        Draw draw{latest.Int(0), ParseNumbers(latest.Text(1)), latest.Int(2), latest.Int(3),
                  latest.Int(4)};
        unit.Commit();
        return draw;
    }
    Draw draw;
    draw.numbers = DrawNumbers();
    draw.pot = startPot;
    draw.time = now;
    // At least 1 ms, since a draw with a period of 0 would be expired at once and each call would
    // start another.
    draw.expire = now + std::max<int64_t>(1, _settings.drawPeriod.count());
    Statement insert(db,
                     "INSERT INTO lottery_draws (numbers, pot, time, expire) "
                     "VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, NumbersText(draw.numbers))
        .Bind(2, draw.pot)
        .Bind(3, draw.time)
        .Bind(4, draw.expire)
        .Run();
    // SQLite keeps this value per connection, so it has to be read before another insert runs
    // there.
    draw.id = sqlite3_last_insert_rowid(db.Handle());
    unit.Commit();
    return draw;
}

// Writes the pot as given and adds nothing, so a caller that computes it from the old pot must
// read and write within one transaction or lose a change made in between. An unknown id changes no
// row and is not reported.
void LotteryBook::SetPot(int64_t drawId, int64_t pot) {
    auto lock = _store.Db().Lock();
    Statement(_store.Db(), "UPDATE lottery_draws SET pot = ?2 WHERE id = ?1")
        .Bind(1, drawId)
        .Bind(2, pot)
        .Run();
}

void LotteryBook::SetNumbers(int64_t drawId, const Numbers& numbers) {
    auto lock = _store.Db().Lock();
    Statement(_store.Db(), "UPDATE lottery_draws SET numbers = ?2 WHERE id = ?1")
        .Bind(1, drawId)
        .Bind(2, NumbersText(numbers))
        .Run();
}

int32_t LotteryBook::Rank(const Numbers& ticket, const Numbers& draw) {
    // The matching run is counted from the last number backwards.
    size_t first = NUMBER_COUNT;
    // Ticket 1 2 3 4 5 6 against draw 9 9 3 4 5 6 moves first from 6 down to 2, which is the rank.
    // Six matches give 0, the jackpot. If just the last number matches, first stops at 5, above
    // LAST_RANK, so a win takes at least the last two.
    while (first > 0 && ticket[first - 1] == draw[first - 1])
        --first;
    return first <= static_cast<size_t>(LAST_RANK) ? static_cast<int32_t>(first) : NO_WIN;
}

void LotteryBook::Issue(const std::string& owner, int64_t count, int64_t now) {
    Database& db = _store.Db();
    // The owner gets all count tickets or none. A count of 0 inserts nothing and still succeeds.
    Database::Transaction unit(db);
    for (int64_t i = 0; i < count; ++i) {
        // Issue order is kept by time, then by rowid, so equal times come out as issued.
        Statement(db,
                  "INSERT INTO lottery_tickets (id, owner, numbers, time) "
                  "VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, WebServiceStore::RandomHex(16))
            .Bind(2, owner)
            .Bind(3, NumbersText(DrawNumbers()))
            .Bind(4, now)
            .Run();
    }
    unit.Commit();
}

int64_t LotteryBook::UnusedCount(const std::string& owner) {
    auto lock = _store.Db().Lock();
    Statement count(_store.Db(),
                    "SELECT COUNT(*) FROM lottery_tickets WHERE owner = ?1 AND used = 0");
    count.Bind(1, owner);
    return count.Step() ? count.Int(0) : 0;
}

// Only reads: the same ticket comes back until MarkClaimed closes it.
std::optional<LotteryBook::Ticket> LotteryBook::NextUnused(const std::string& owner) {
    auto lock = _store.Db().Lock();
    Statement next(_store.Db(), std::string("SELECT ") + kTicketColumns +
                                    " WHERE owner = ?1 AND used = 0 ORDER BY time, rowid LIMIT 1");
    next.Bind(1, owner);
    if (!next.Step())
        return std::nullopt;
    return ReadTicket(next);
}

// Used tickets are found too, so a repeated claim gets as far as MarkClaimed and can be told apart
// from an unknown id.
std::optional<LotteryBook::Ticket> LotteryBook::Find(const std::string& id,
                                                     const std::string& owner) {
    auto lock = _store.Db().Lock();
    Statement find(_store.Db(),
                   std::string("SELECT ") + kTicketColumns + " WHERE id = ?1 AND owner = ?2");
    find.Bind(1, id).Bind(2, owner);
    if (!find.Step())
        return std::nullopt;
    return ReadTicket(find);
}

bool LotteryBook::MarkClaimed(const std::string& id, const std::string& owner, int32_t rank,
                              int64_t chip, int64_t drawId, int64_t now) {
    Database& db = _store.Db();
    Database::Transaction unit(db);
    // Takes the latest claim of all players, losing ones included, so claim times strictly rise.
    // With the latest at 5000, a claim at 5000 or, after the clock went back, at 4990 is stored as
    // 5001.
    Statement latest(db, "SELECT COALESCE(MAX(time), 0) FROM lottery_tickets WHERE used = 1");
    int64_t time = now;
    if (latest.Step())
        time = std::max(now, latest.Int(0) + 1);
    Statement mark(db,
                   "UPDATE lottery_tickets SET used = 1, win_rank = ?3, chip = ?4, draw_id = ?5, "
                   "time = ?6 WHERE id = ?1 AND owner = ?2 AND used = 0");
    int changed = mark.Bind(1, id)
                      .Bind(2, owner)
                      .Bind(3, rank)
                      .Bind(4, chip)
                      .Bind(5, drawId)
                      .Bind(6, time)
                      .Run();
    // No row changes when the id is unknown, the owner differs or the ticket is used.
    if (changed == 0)
        return false;
    unit.Commit();
    return true;
}

std::vector<LotteryBook::Ticket> LotteryBook::WinsAfter(int64_t after, size_t limit) {
    auto lock = _store.Db().Lock();
    Statement wins(_store.Db(), std::string("SELECT ") + kTicketColumns +
                                    " WHERE used = 1 AND win_rank >= 0 AND time > ?1 "
                                    "ORDER BY time DESC LIMIT ?2");
    // With more than limit wins after the cursor, the oldest of them are left out.
    wins.Bind(1, after).Bind(2, static_cast<int64_t>(limit));
    std::vector<Ticket> out;
    while (wins.Step())
        out.push_back(ReadTicket(wins));
    return out;
}

std::optional<LotteryBook::Ticket> LotteryBook::Best(int64_t drawId) {
    auto lock = _store.Db().Lock();
    // Of equal prizes the one claimed first is taken.
    Statement best(_store.Db(), std::string("SELECT ") + kTicketColumns +
                                    " WHERE used = 1 AND win_rank >= 0 AND draw_id = ?1 "
                                    "ORDER BY chip DESC, time LIMIT 1");
    best.Bind(1, drawId);
    if (!best.Step())
        return std::nullopt;
    return ReadTicket(best);
}

int64_t LotteryBook::FreeAt(const std::string& account) {
    auto lock = _store.Db().Lock();
    Statement at(_store.Db(), "SELECT free_at FROM lottery_free WHERE account_id = ?1");
    at.Bind(1, account);
    return at.Step() ? at.Int(0) : 0;
}

bool LotteryBook::TakeFree(const std::string& account, int64_t now, int64_t next) {
    Database& db = _store.Db();
    Database::Transaction unit(db);
    // Gives a new account a timer of 0, so that the update below has a row to change and the first
    // take succeeds.
    Statement(db, "INSERT OR IGNORE INTO lottery_free (account_id, free_at) VALUES (?1, 0)")
        .Bind(1, account)
        .Run();
    Statement take(db,
                   "UPDATE lottery_free SET free_at = ?3 WHERE account_id = ?1 AND free_at <= ?2");
    // The timer is tested and moved in one statement, so of two takes at the same moment one
    // succeeds, provided next lies after now. A timer equal to now counts as run out.
    if (take.Bind(1, account).Bind(2, now).Bind(3, next).Run() == 0)
        return false;
    unit.Commit();
    return true;
}

}  // namespace devserver
