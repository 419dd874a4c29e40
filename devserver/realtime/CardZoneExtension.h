// The zone extension of the local realtime server for the card app: the start-up commands
// ("keep-alive", the player's info a.1 and a.7) and the card tables, run with authority: table
// lists by variant (t.15 to t.17), quick join, join by id and training (t.1), create (t.20),
// watch (t.24, t.25), leave (t.2), start (t.9), return after a reconnect (t.19) and the plays
// (g.4). Refusals are one t.10 each and change nothing. Variants, bets, limits, tax and
// experience come from the backend; t.22 changes nothing. What a client claims about itself is
// display data only: names and chips come from the web-service store.
// Server thread only (the RealtimeServer calls it there; tests reach it through Execute).
// The extension owns its tables and scheduler; the backend must outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "devserver/TableBackend.h"
#include "devserver/realtime/CardTable.h"
#include "devserver/realtime/RealtimeExtension.h"
#include "devserver/realtime/TableScheduler.h"

namespace devserver {

struct CardZoneSettings {
    CardTableSettings table;
    size_t maxTables = 500;
    // Milliseconds for the tables' timers; empty: the steady clock.
    TableScheduler::Clock clock;
    // The deals and bots draw from a generator of this seed; 0: a random seed.
    uint64_t seed = 0;
};

class CardZoneExtension : public RealtimeExtension, private TableHost {
public:
    // What a client told of itself in a.7.
    struct PlayerInfo {
        std::string name;
        std::string borderId;
    };

    // Without a backend the zone runs no tables: only the start-up commands are kept, and
    // table and game commands are logged and ignored (nothing answers t.19).
    explicit CardZoneExtension(TableBackend* backend = nullptr, CardZoneSettings settings = {});
    ~CardZoneExtension() override;

    void OnRequest(RealtimeServer& server, const RealtimeUser& sender, const std::string& cmd,
                   const platform::ParamObject& params, const platform::Room* room) override;
    void OnUserLoggedIn(RealtimeServer& server, const RealtimeUser& user) override;
    void OnUserDisconnected(RealtimeServer& server, const RealtimeUser& user) override;
    void OnTick(RealtimeServer& server) override;

    // Runs the timers that are due (tests call it after stepping their clock).
    void RunDue(RealtimeServer& server);

    [[nodiscard]] std::optional<PlayerInfo> Player(int32_t userId) const;
    // The table the account sits at or watches, or null.
    [[nodiscard]] const CardTable* TableOf(const std::string& accountId) const;
    [[nodiscard]] const CardTable* FindTable(int32_t tableId) const;
    [[nodiscard]] size_t TableCount() const { return _tables.size(); }
    // Whether the zone runs that table now; any thread (the web service asks it).
    [[nodiscard]] bool HasTable(int32_t tableId) const;
    // The card table the account sits at or watches, as last published; any thread (the web
    // service takes its chat, gift and invitation recipients from it).
    [[nodiscard]] std::optional<CardTablePresence> CardTableOf(const std::string& accountId) const;

private:
    // TableHost.
    void SendTo(int32_t userId, const std::string& cmd,
                const platform::ParamObject& params) override;
    TableBackend* Backend() override { return _backend; }
    TableScheduler& Scheduler() override { return _scheduler; }
    void TableChanged(CardTable& table) override;
    void LeftTable(CardTable& table, const std::string& accountId) override;
    void TableIdle(CardTable& table) override;
    std::string NewTransactionId() override;
    size_t RandomBelow(size_t bound) override;

    // False, with a log line, when the command names an account other than the sender's.
    static bool IsSender(const RealtimeUser& sender, const std::string& cmd,
                         const platform::ParamObject& params);
    void Refuse(const RealtimeUser& user, int32_t code, std::optional<int64_t> chips = {},
                std::optional<int32_t> tableId = {});
    [[nodiscard]] TablePerson PersonOf(const RealtimeUser& user) const;
    [[nodiscard]] CardTable* MutableTableOf(const std::string& accountId);
    // The variant, or nothing (with a t.10 code 7).
    std::optional<TableVariant> VariantFor(const RealtimeUser& user, const int32_t* variantId);
    // Enough chips for the variant (else a t.10 code 1 with the limit).
    bool HasChips(const RealtimeUser& user, const TableVariant& variant);
    // Refuses (code 2) a person already seated; stops a watch elsewhere.
    bool FreeToSit(const RealtimeUser& user);
    // The variant for a person free to sit; nothing after FreeToSit's or VariantFor's refusal.
    std::optional<TableVariant> VariantToSit(const RealtimeUser& user, const int32_t* variantId);
    CardTable* NewTable(const RealtimeUser& user, CardTable::Options options);
    void SitAt(const RealtimeUser& user, CardTable& table, bool created);
    void SendList(int32_t userId, int32_t variantId);
    void SendListToSubscribers(int32_t variantId);
    // Copies who is at the table for other threads, and tells the backend of each account
    // that came or went.
    void Publish(const CardTable& table);

    void QuickJoin(const RealtimeUser& user, const platform::ParamObject& params);
    void JoinById(const RealtimeUser& user, const platform::ParamObject& params);
    void Train(const RealtimeUser& user);
    void Create(const RealtimeUser& user, const platform::ParamObject& params);
    void WatchTable(const RealtimeUser& user, const platform::ParamObject& params);
    void StopWatching(const RealtimeUser& user, const platform::ParamObject& params);
    void Subscribe(const RealtimeUser& user, const platform::ParamObject& params);

    TableBackend* _backend;
    CardZoneSettings _settings;
    TableScheduler _scheduler;
    RealtimeServer* _server = nullptr;
    std::map<int32_t, PlayerInfo> _players;  // by user id, for the session
    std::map<int32_t, std::unique_ptr<CardTable>> _tables;
    mutable std::mutex _liveMutex;
    std::set<int32_t> _liveTables;                    // the keys of _tables, for other threads
    std::map<int32_t, CardTablePresence> _presence;   // by table id, under _liveMutex
    std::map<std::string, int32_t> _presenceOf;       // account id -> table id, under _liveMutex
    std::map<std::string, int32_t> _atTable;          // account id -> table id
    std::map<int32_t, std::set<int32_t>> _listeners;  // variant -> user ids
    int32_t _nextTableId = 1;
    int64_t _bootMs = 0;
    std::mt19937_64 _random;
    uint64_t _nextTransaction = 0;
};

}  // namespace devserver
