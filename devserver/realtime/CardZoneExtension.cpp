/*
 * Turns each client command into a lookup, a join or a call on one card table, and serves as the
 * host those tables use to send messages, report changes and draw random numbers. A request passes
 * OnRequest, then the checks for seat, variant and chips, and reaches a table through SitAt or
 * WatchTable, which record the account in _atTable so that later commands find the table again.
 * Tables answer through SendTo, TableChanged, LeftTable and TableIdle. Two views are kept: _tables
 * and _atTable are used without a lock, while _presence, _presenceOf and _liveTables mirror them
 * under _liveMutex for CardTableOf and HasTable.
 */
#include "devserver/realtime/CardZoneExtension.h"

#include <algorithm>
#include <chrono>

#include "devserver/realtime/RealtimeServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace devserver {

namespace {

// t.10 codes.
constexpr int32_t UNKNOWN = 0;
constexpr int32_t NOT_ENOUGH_MONEY = 1;
constexpr int32_t EXISTS_TABLE = 2;
constexpr int32_t NOT_ENOUGH_TABLE = 3;
constexpr int32_t TABLE_FULL = 5;
constexpr int32_t TABLE_NOT_FOUND = 6;
constexpr int32_t NO_VARIANT = 7;

// A clock given in the settings wins, which lets a caller drive the table timers by hand. The
// fallback is the steady clock, because a change of the system time must not fire or delay turns.
TableScheduler::Clock ClockOf(const CardZoneSettings& settings) {
    if (settings.clock) {
        return settings.clock;
    }
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

// Null pointers mean the parameter was not found and count as invalid, so callers may dereference
// both once this returns true. Accepted are table types 0 and 1 and game types 0 to 2.
bool ValidTypes(const int32_t* tableType, const int32_t* gameType) {
    return tableType != nullptr && gameType != nullptr && (*tableType == 0 || *tableType == 1) &&
           *gameType >= 0 && *gameType <= 2;
}

}  // namespace

// The scheduler's clock is taken from _settings, not from the parameter, which has been moved from
// by then; this needs _settings to be declared before _scheduler. A seed of 0 asks for a random
// one, and any other value makes the draws of RandomBelow repeatable.
CardZoneExtension::CardZoneExtension(TableBackend* backend, CardZoneSettings settings)
    : _backend(backend),
      _settings(std::move(settings)),
      _scheduler(ClockOf(_settings)),
      _bootMs(engine::Clock::NowUtcMs()),
      _random(_settings.seed != 0 ? _settings.seed : std::random_device{}()) {}

// The tables cancel their timers while the scheduler still exists.
CardZoneExtension::~CardZoneExtension() {
    _tables.clear();
}

// The checks run in a fixed order: commands that need no tables come first, then the exit for a
// zone without a backend, then the table commands. Code below that exit can rely on _backend being
// set. The server is remembered at once because SendTo drops everything while _server is null.
void CardZoneExtension::OnRequest(RealtimeServer& server, const RealtimeUser& sender,
                                  const std::string& cmd, const platform::ParamObject& params,
                                  const platform::Room* /*room*/) {
    _server = &server;
    if (cmd == "keep-alive") {
        return;
    }
    if (cmd == "a.1") {
        // The balance is the store's; the claimed one is not kept.
        IsSender(sender, cmd, params);
        return;
    }
    if (cmd == "a.7") {
        // The entry belongs to the connection's user id, not to the account, so it goes when that
        // user disconnects and a new connection has to send it again. PersonOf takes only the
        // border from it.
        if (IsSender(sender, cmd, params)) {
            _players[sender.Id()] = {params.GetUtfString("name"),
                                     engine::text::Left(params.GetUtfString("skin.borderId"), 64)};
        }
        return;
    }
    const std::string& account = sender.Name();
    if (_backend == nullptr) {
        // Start-up commands only: no table to return to, nor any other.
        if (cmd == "t.19") {
            engine::Log::Info("[Realtime] no table to return to for " + account);
        } else {
            engine::Log::Warning("[Realtime] ignored the unknown command " + cmd + " from " +
                                 account + ": no card tables here");
        }
        return;
    }
    if (cmd == "t.1") {
        // The first parameter found decides the form: a message with both "ti" and "v" is a join
        // by id. JoinById relies on this test and dereferences "ti" without checking it again.
        if (params.Find<bool>("t") != nullptr) {
            Train(sender);
        } else if (params.Find<int32_t>("ti") != nullptr) {
            JoinById(sender, params);
        } else if (params.Find<int32_t>("v") != nullptr) {
            QuickJoin(sender, params);
        } else {
            engine::Log::Warning("[Realtime] t.1 without a known form from " + account);
            Refuse(sender, UNKNOWN);
        }
        return;
    }
    if (cmd == "t.2") {
        if (CardTable* table = MutableTableOf(account)) {
            table->Leave(account);
        } else {
            engine::Log::Info("[Realtime] t.2 from " + account + ", at no table");
        }
        return;
    }
    if (cmd == "t.9") {
        if (CardTable* table = MutableTableOf(account)) {
            table->Start(account);
        }
        return;
    }
    if (cmd == "t.15") {
        Subscribe(sender, params);
        return;
    }
    if (cmd == "t.17") {
        // The command names no variant, so the user is taken out of every listener set; erasing an
        // id that is not in a set does nothing.
        for (auto& [variant, users] : _listeners) {
            users.erase(sender.Id());
        }
        SendTo(sender.Id(), "t.17", {});
        return;
    }
    if (cmd == "t.19") {
        CardTable* table = MutableTableOf(account);
        // Only a seat can be taken over by a new connection. A spectator is in _atTable too, so
        // finding a table is not enough.
        if (table == nullptr || !table->IsSeated(account)) {
            engine::Log::Info("[Realtime] no table to return to for " + account);
            return;
        }
        table->Return(PersonOf(sender));
        return;
    }
    if (cmd == "t.20") {
        Create(sender, params);
        return;
    }
    if (cmd == "t.22") {
        engine::Log::Info("[Realtime] t.22 from " + account +
                          " ignored: the variants are the backend's");
        return;
    }
    if (cmd == "t.24") {
        WatchTable(sender, params);
        return;
    }
    if (cmd == "t.25") {
        StopWatching(sender, params);
        return;
    }
    if (cmd == "g.4") {
        if (CardTable* table = MutableTableOf(account)) {
            table->Play(account, params);
        } else {
            engine::Log::Warning("[Realtime] g.4 from " + account + ", at no table, ignored");
        }
        return;
    }
    engine::Log::Warning("[Realtime] ignored the unknown command " + cmd + " from " + account);
}

void CardZoneExtension::OnUserLoggedIn(RealtimeServer& server, const RealtimeUser& /*user*/) {
    _server = &server;
}

// The account's _atTable entry is left alone here: the table decides whether the seat is kept, and
// t.19 needs the entry to find it. The user id goes along so that the table can tell this
// connection from a newer one of the same account.
void CardZoneExtension::OnUserDisconnected(RealtimeServer& server, const RealtimeUser& user) {
    _server = &server;
    _players.erase(user.Id());
    for (auto& [variant, users] : _listeners) {
        users.erase(user.Id());
    }
    if (CardTable* table = MutableTableOf(user.Name())) {
        table->Disconnected(user.Name(), user.Id());
    }
}

void CardZoneExtension::OnTick(RealtimeServer& server) {
    RunDue(server);
}

// The server is set before the timers run, since a due task may deal, play or end a round and its
// messages go out through SendTo.
void CardZoneExtension::RunDue(RealtimeServer& server) {
    _server = &server;
    _scheduler.RunDue();
}

std::optional<CardZoneExtension::PlayerInfo> CardZoneExtension::Player(int32_t userId) const {
    auto it = _players.find(userId);
    if (it == _players.end()) {
        return std::nullopt;
    }
    return it->second;
}

const CardTable* CardZoneExtension::TableOf(const std::string& accountId) const {
    auto it = _atTable.find(accountId);
    return it == _atTable.end() ? nullptr : FindTable(it->second);
}

const CardTable* CardZoneExtension::FindTable(int32_t tableId) const {
    auto it = _tables.find(tableId);
    return it == _tables.end() ? nullptr : it->second.get();
}

CardTable* CardZoneExtension::MutableTableOf(const std::string& accountId) {
    auto it = _atTable.find(accountId);
    if (it == _atTable.end()) {
        return nullptr;
    }
    auto table = _tables.find(it->second);
    return table == _tables.end() ? nullptr : table->second.get();
}

// Compares the account named in the message with the one the connection logged in as. A mismatch
// is only logged and the client gets no reply.
bool CardZoneExtension::IsSender(const RealtimeUser& sender, const std::string& cmd,
                                 const platform::ParamObject& params) {
    if (params.GetUtfString("accountId") == sender.Name()) {
        return true;
    }
    engine::Log::Warning("[Realtime] ignored " + cmd + " from " + sender.Name() +
                         " for another account");
    return false;
}

// --- host --------------------------------------------------------------------------------

void CardZoneExtension::SendTo(int32_t userId, const std::string& cmd,
                               const platform::ParamObject& params) {
    // Bots and dropped connections carry the user id -1, so tables may send to a seat without
    // first asking whether anyone is connected there.
    if (_server != nullptr && userId >= 0) {
        _server->Send(cmd, params, {userId});
    }
}

// Presence is published for training tables as well, but their changes stop there, as they appear
// in no list. For the others the record is built once and sent to each listener of the variant.
void CardZoneExtension::TableChanged(CardTable& table) {
    Publish(table);
    if (table.GetOptions().train) {
        return;
    }
    auto it = _listeners.find(table.GetOptions().variant.id);
    if (it == _listeners.end()) {
        return;
    }
    const platform::ParamObject info = table.Info();
    for (int32_t user : it->second) {
        SendTo(user, "t.16", info);
    }
}

void CardZoneExtension::LeftTable(CardTable& table, const std::string& accountId) {
    auto it = _atTable.find(accountId);
    // The entry is erased only while it still names this table. If an account has moved from table
    // 3 to table 7, a late call from table 3 finds 7 and leaves it, so the account stays reachable
    // at its new table.
    if (it != _atTable.end() && it->second == table.Id()) {
        _atTable.erase(it);
    }
    Publish(table);
}

// Compares the table's present people with those stored at the last call and reports just the
// accounts that came or went. With A and B stored and B and C there now, A and C are reported and
// B is not. The stored record is refreshed in either case, so CardTableOf also sees changes that
// moved nobody.
void CardZoneExtension::Publish(const CardTable& table) {
    CardTablePresence now = table.Presence();
    std::vector<std::string> changed;
    {
        std::lock_guard lock(_liveMutex);
        CardTablePresence& kept = _presence[table.Id()];
        for (const std::string& id : kept.Everyone()) {
            auto at = _presenceOf.find(id);
            // An account that already appears at another table keeps that newer entry: its
            // departure from here must not wipe it.
            if (!now.Holds(id) && at != _presenceOf.end() && at->second == table.Id()) {
                _presenceOf.erase(at);
                changed.push_back(id);
            }
        }
        for (const std::string& id : now.Everyone()) {
            const bool added = _presenceOf.insert_or_assign(id, table.Id()).second;
            // The second test catches an account that came straight from another table. Its key
            // already exists, so insert_or_assign returns false, yet this table did not hold it
            // before.
            if (added || !kept.Holds(id)) {
                changed.push_back(id);
            }
        }
        // An empty table keeps no record. The reference kept is dead after the erase, so nothing
        // below may use it.
        if (now.Everyone().empty()) {
            _presence.erase(table.Id());
        } else {
            kept = std::move(now);
        }
    }
    if (_backend == nullptr) {
        return;
    }
    // Runs after the lock is released, because CardTableOf takes _liveMutex itself and the backend
    // should not be called with it held. Someone who left is reported with no table, unless
    // another table holds them by now.
    for (const std::string& id : changed) {
        _backend->TableStatusChanged(id, CardTableOf(id));
    }
}

// Returns a copy made under the lock, so the caller can go on reading it while the tables change.
std::optional<CardTablePresence> CardZoneExtension::CardTableOf(
    const std::string& accountId) const {
    std::lock_guard lock(_liveMutex);
    auto at = _presenceOf.find(accountId);
    if (at == _presenceOf.end()) {
        return std::nullopt;
    }
    auto table = _presence.find(at->second);
    return table == _presence.end() ? std::nullopt : std::optional(table->second);
}

// Closed a moment later, outside the table's own call.
void CardZoneExtension::TableIdle(CardTable& table) {
    const int32_t id = table.Id();
    // The task captures the id, not the table, which may be gone when it runs; two idle reports in
    // a row are therefore harmless, as the second finds nothing. The conditions are tested again
    // because somebody may have sat down or begun to watch in between.
    _scheduler.After(0, [this, id] {
        auto it = _tables.find(id);
        if (it == _tables.end() || it->second->IsRunning() || it->second->PeopleSeated() > 0 ||
            it->second->SpectatorCount() > 0) {
            return;
        }
        // Both values are read before the erase, which destroys the table and its options.
        const int32_t variant = it->second->GetOptions().variant.id;
        const bool listed = !it->second->GetOptions().train;
        _tables.erase(it);
        {
            std::lock_guard lock(_liveMutex);
            _liveTables.erase(id);
        }
        if (listed) {
            SendListToSubscribers(variant);
        }
    });
}

size_t CardZoneExtension::RandomBelow(size_t bound) {
    // The distribution includes both ends, hence bound - 1: a bound of 52 yields 0 to 51. A bound
    // of 0 is caught first, since subtracting 1 from it would wrap to the largest size_t.
    return bound <= 1 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(_random);
}

std::string CardZoneExtension::NewTransactionId() {
    // The counter lives only in memory, so the start time is put in front of it to keep the ids of
    // one run apart from those of the next.
    return "table-" + std::to_string(_bootMs) + "-" + std::to_string(++_nextTransaction);
}

// --- requests ----------------------------------------------------------------------------

void CardZoneExtension::Refuse(const RealtimeUser& user, int32_t code, std::optional<int64_t> chips,
                               std::optional<int32_t> tableId) {
    // The fields "c" and "tableId" are left out, not sent as zero, when the caller has no value
    // for them.
    platform::ParamObject error;
    error.PutInt("t", code);
    if (chips.has_value()) {
        error.PutLong("c", *chips);
    }
    if (tableId.has_value()) {
        error.PutInt("tableId", *tableId);
    }
    engine::Log::Info("[Realtime] refused " + user.Name() + ": code " + std::to_string(code));
    SendTo(user.Id(), "t.10", error);
}

TablePerson CardZoneExtension::PersonOf(const RealtimeUser& user) const {
    TablePerson person;
    person.userId = user.Id();
    person.accountId = user.Name();
    person.name = user.Account().name;
    if (auto info = Player(user.Id())) {
        person.borderId = info->borderId;
    }
    person.chips = user.Account().chips;
    // The backend's balance replaces the chips held with the login, which may be out of date after
    // games; they remain only as the fallback when the backend has no balance for the account.
    if (_backend != nullptr) {
        person.chips = _backend->Balance(user.Name()).value_or(person.chips);
    }
    return person;
}

// The number is a position in the backend's list, not a TableVariant id: with three variants, 0 to
// 2 are accepted. On failure the refusal has already been sent, so callers just return. The
// variant is copied out, as the list is local.
std::optional<TableVariant> CardZoneExtension::VariantFor(const RealtimeUser& user,
                                                          const int32_t* variantId) {
    if (_backend != nullptr && variantId != nullptr) {
        const std::vector<TableVariant> variants = _backend->Variants();
        if (*variantId >= 0 && static_cast<size_t>(*variantId) < variants.size()) {
            return variants[static_cast<size_t>(*variantId)];
        }
    }
    Refuse(user, NO_VARIANT);
    return std::nullopt;
}

std::optional<TableVariant> CardZoneExtension::VariantToSit(const RealtimeUser& user,
                                                            const int32_t* variantId) {
    // The seat is checked first, so a seated user is told about the existing table even when the
    // variant is wrong too.
    if (!FreeToSit(user)) {
        return std::nullopt;
    }
    return VariantFor(user, variantId);
}

bool CardZoneExtension::HasChips(const RealtimeUser& user, const TableVariant& variant) {
    // Having exactly the limit is enough. On refusal the limit is sent along in "c".
    if (PersonOf(user).chips >= variant.limit) {
        return true;
    }
    Refuse(user, NOT_ENOUGH_MONEY, variant.limit);
    return false;
}

bool CardZoneExtension::FreeToSit(const RealtimeUser& user) {
    CardTable* table = MutableTableOf(user.Name());
    if (table == nullptr) {
        return true;
    }
    // Watching does not block a seat elsewhere; SitAt and WatchTable end the watch. A seated user
    // gets the id of the table that holds the seat.
    if (table->IsSeated(user.Name())) {
        Refuse(user, EXISTS_TABLE, std::nullopt, table->Id());
        return false;
    }
    return true;
}

// Registers the table at once, so callers finish all their other checks first: a table made and
// then not used would stay in _tables and count towards maxTables. On null the refusal has been
// sent.
CardTable* CardZoneExtension::NewTable(const RealtimeUser& user, CardTable::Options options) {
    if (_tables.size() >= _settings.maxTables) {
        Refuse(user, NOT_ENOUGH_TABLE);
        return nullptr;
    }
    options.id = _nextTableId++;
    // The id is saved because options is moved into the table before the id is needed as the key.
    const int32_t id = options.id;
    auto made = std::make_unique<CardTable>(std::move(options), _settings.table,
                                            static_cast<TableHost&>(*this));
    CardTable* table = made.get();
    _tables.emplace(id, std::move(made));
    {
        std::lock_guard lock(_liveMutex);
        _liveTables.insert(id);
    }
    return table;
}

// Asks the locked mirror, since _tables itself is changed without a lock.
bool CardZoneExtension::HasTable(int32_t tableId) const {
    std::lock_guard lock(_liveMutex);
    return _liveTables.contains(tableId);
}

void CardZoneExtension::QuickJoin(const RealtimeUser& user, const platform::ParamObject& params) {
    auto variant = VariantToSit(user, params.Find<int32_t>("v"));
    if (!variant.has_value()) {
        return;
    }
    const int32_t* tableType = params.Find<int32_t>("tableType");
    const int32_t* gameType = params.Find<int32_t>("gameType");
    if (!ValidTypes(tableType, gameType)) {
        engine::Log::Warning("[Realtime] quick join with bad table or game type from " +
                             user.Name());
        Refuse(user, UNKNOWN);
        return;
    }
    if (!HasChips(user, *variant)) {
        return;
    }
    // A table that waits for players first, then one that plays (the newcomer watches).
    CardTable* best = nullptr;
    bool created = false;
    int32_t bestScore = -1;
    for (auto& [id, table] : _tables) {
        const CardTable::Options& o = table->GetOptions();
        // Variants are compared by their id here, not by the position the client sent. Tables
        // where no person sits are passed over, so nobody is put with bots alone or at a table
        // about to be closed.
        if (o.train || o.variant.id != variant->id || o.tableType != *tableType ||
            o.gameType != *gameType || !table->HasFreeSeat() || table->PeopleSeated() == 0) {
            continue;
        }
        // Waiting scores 2 and running 1, and only a higher score replaces the choice. With a
        // running table followed by two waiting ones, the first waiting table is taken.
        const int32_t score = table->IsRunning() ? 1 : 2;
        if (score > bestScore) {
            best = table.get();
            bestScore = score;
        }
    }
    if (best == nullptr) {
        CardTable::Options options;
        options.variant = *variant;
        options.bet = variant->bets.empty() ? 0 : variant->bets.front();
        options.title = variant->titles.empty() ? "" : variant->titles.front();
        options.tableType = *tableType;
        options.gameType = *gameType;
        best = NewTable(user, std::move(options));
        if (best == nullptr) {
            return;
        }
        created = true;
    }
    SitAt(user, *best, created);
}

void CardZoneExtension::JoinById(const RealtimeUser& user, const platform::ParamObject& params) {
    const int32_t tableId = *params.Find<int32_t>("ti");
    auto it = _tables.find(tableId);
    // A training table is reported as not found, so its id cannot be used by others to join.
    if (it == _tables.end() || it->second->GetOptions().train) {
        Refuse(user, TABLE_NOT_FOUND, std::nullopt, tableId);
        return;
    }
    CardTable& table = *it->second;
    if (!FreeToSit(user) || !HasChips(user, table.GetOptions().variant)) {
        return;
    }
    if (!table.HasFreeSeat()) {
        Refuse(user, TABLE_FULL, std::nullopt, tableId);
        return;
    }
    SitAt(user, table, false);
}

void CardZoneExtension::Train(const RealtimeUser& user) {
    // Training uses the first variant of the list and its first bet. Table and game type keep
    // their defaults of 0, and no chip limit is asked for.
    const int32_t first = 0;
    auto variant = VariantToSit(user, &first);
    if (!variant.has_value()) {
        return;
    }
    CardTable::Options options;
    options.variant = *variant;
    options.bet = variant->bets.empty() ? 0 : variant->bets.front();
    options.train = true;
    CardTable* table = NewTable(user, std::move(options));
    if (table == nullptr) {
        return;
    }
    SitAt(user, *table, true);
}

void CardZoneExtension::Create(const RealtimeUser& user, const platform::ParamObject& params) {
    auto variant = VariantToSit(user, params.Find<int32_t>("v"));
    if (!variant.has_value()) {
        return;
    }
    const int32_t* tableType = params.Find<int32_t>("tableType");
    const int32_t* gameType = params.Find<int32_t>("gameType");
    const int64_t* bet = params.Find<int64_t>("b");
    const std::string* title = params.Find<std::string>("tit");
    // ValidTypes and the null test come before the search, which dereferences bet. The bet must
    // equal an entry of the variant's list; a value between two entries is refused.
    if (!ValidTypes(tableType, gameType) || bet == nullptr ||
        std::find(variant->bets.begin(), variant->bets.end(), *bet) == variant->bets.end()) {
        engine::Log::Warning("[Realtime] create refused for " + user.Name() +
                             ": types or bet off the variant's list");
        Refuse(user, UNKNOWN);
        return;
    }
    if (!HasChips(user, *variant)) {
        return;
    }
    CardTable::Options options;
    options.variant = *variant;
    options.bet = *bet;
    std::string cut;
    // Trimming follows the cut, so a title cut just after a space does not end in one. A title
    // that is missing, not valid UTF-8 or blank leaves cut empty, and the variant's first title is
    // used instead.
    if (title != nullptr && engine::text::IsValidUtf8(*title)) {
        cut = engine::text::Trim(engine::text::Left(*title, _settings.table.maxTitleChars));
    }
    options.title = !cut.empty() ? cut : (variant->titles.empty() ? "" : variant->titles.front());
    options.tableType = *tableType;
    options.gameType = *gameType;
    CardTable* table = NewTable(user, std::move(options));
    if (table == nullptr) {
        return;
    }
    SitAt(user, *table, true);
}

// A watch elsewhere ends first; a new table is listed once its first player sits.
void CardZoneExtension::SitAt(const RealtimeUser& user, CardTable& table, bool created) {
    // The old table has to be looked up before _atTable is overwritten below, as the entry is the
    // only way to it. Someone who already watches the target table is not taken off it first.
    if (CardTable* watched = MutableTableOf(user.Name()); watched != nullptr && watched != &table) {
        watched->StopWatching(user.Name());
    }
    // Written before Sit, so that the account is already mapped during any call the table makes
    // back to this host.
    _atTable[user.Name()] = table.Id();
    table.Sit(PersonOf(user));
    if (created && !table.GetOptions().train) {
        SendListToSubscribers(table.GetOptions().variant.id);
    }
}

void CardZoneExtension::WatchTable(const RealtimeUser& user, const platform::ParamObject& params) {
    const int32_t* tableId = params.Find<int32_t>("tableId");
    // A missing id is treated like an unknown one and refused with 0 as the table id.
    auto it = tableId != nullptr ? _tables.find(*tableId) : _tables.end();
    if (it == _tables.end() || it->second->GetOptions().train) {
        Refuse(user, TABLE_NOT_FOUND, std::nullopt, tableId != nullptr ? *tableId : 0);
        return;
    }
    if (!FreeToSit(user)) {
        return;
    }
    CardTable& table = *it->second;
    if (CardTable* watched = MutableTableOf(user.Name()); watched != nullptr) {
        // Watching the same table twice changes nothing; without this test the watch would be
        // ended and begun again.
        if (watched == &table) {
            engine::Log::Info("[Realtime] " + user.Name() + " already watches table " +
                              std::to_string(table.Id()));
            return;
        }
        watched->StopWatching(user.Name());
    }
    _atTable[user.Name()] = table.Id();
    table.Watch(PersonOf(user));
    // TableChanged is meant for seats, bet and title, so a new watcher is published here;
    // publishing twice would report nobody a second time.
    Publish(table);
}

void CardZoneExtension::StopWatching(const RealtimeUser& user,
                                     const platform::ParamObject& params) {
    const int32_t* tableId = params.Find<int32_t>("tableId");
    CardTable* table = MutableTableOf(user.Name());
    // The id must name the table the account is recorded at, so a late t.25 for an earlier table
    // does not end the present watch. A seated player is turned down as well, since t.2 is the way
    // to give up a seat.
    if (table == nullptr || tableId == nullptr || *tableId != table->Id() ||
        !table->IsSpectator(user.Name())) {
        engine::Log::Warning("[Realtime] t.25 from " + user.Name() +
                             " names a table it does not watch; ignored");
        return;
    }
    table->StopWatching(user.Name());
}

void CardZoneExtension::Subscribe(const RealtimeUser& user, const platform::ParamObject& params) {
    auto variant = VariantFor(user, params.Find<int32_t>("v"));
    if (!variant.has_value()) {
        return;
    }
    // A user listens to one variant at a time. The old subscription is dropped only after the new
    // variant proved valid, so a refused request leaves it in place.
    for (auto& [id, users] : _listeners) {
        users.erase(user.Id());
    }
    // The key is the variant's id, which TableChanged looks up, and not the position received in
    // "v". The full list follows at once, and later changes arrive as t.16.
    _listeners[variant->id].insert(user.Id());
    SendList(user.Id(), variant->id);
}

// With no matching table an empty "ts" is still sent, which lets the client clear its list.
void CardZoneExtension::SendList(int32_t userId, int32_t variantId) {
    platform::ParamArray tables;
    for (const auto& [id, table] : _tables) {
        if (!table->GetOptions().train && table->GetOptions().variant.id == variantId) {
            tables.AddParamObject(table->Info());
        }
    }
    platform::ParamObject list;
    list.PutInt("v", variantId).PutParamArray("ts", std::move(tables));
    SendTo(userId, "t.15", list);
}

// Sends the whole list again, for a table added or closed; a change within a listed table goes out
// as a single t.16 record instead.
void CardZoneExtension::SendListToSubscribers(int32_t variantId) {
    auto it = _listeners.find(variantId);
    if (it == _listeners.end()) {
        return;
    }
    for (int32_t user : it->second) {
        SendList(user, variantId);
    }
}

}  // namespace devserver
