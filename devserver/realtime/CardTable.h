// One card table of the local realtime server, run with authority: its seats (people and
// bots), spectators, key player, the start of each game, and the game itself through the rule
// engine: deals, turns and their clock, checked plays, chops, round and game ends, and the chips
// settled in the store's ledger. It sends the table and game commands to its users through its
// host. Server thread only. The zone owns its tables; the host outlives them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/TableBackend.h"
#include "devserver/realtime/TableScheduler.h"
#include "platform/realtime/ParamObject.h"
#include "rules/server/ThirteenCardGame.h"

namespace devserver {

class CardTable;

// Every delay of a table, in milliseconds, and its limits.
struct CardTableSettings {
    int64_t turnMs = 16'000;  // the client shows 14 s; a little more for the way back
    int64_t autoStartMs = 10'000;
    int64_t gameStartMs = 1'000;
    int64_t roundStartMs = 1'000;
    int64_t dealMs = 3'000;
    int64_t actionMs = 300;
    int64_t showResultMs = 3'000;
    int64_t roundEndMs = 6'000;
    int64_t botThinkMs = 1'500;
    int64_t botJoinMs = 3'000;  // a person waiting alone gets bots after this
    int32_t roundsPerGame = 1;
    int32_t inactiveLimit = 3;  // time-outs in a row before the player is sent away
    size_t maxTitleChars = 30;
    bool bots = false;  // fill the seats of a person waiting alone (training tables always)
};

// What a table needs of the zone that owns it.
class TableHost {
public:
    virtual ~TableHost() = default;
    virtual void SendTo(int32_t userId, const std::string& cmd,
                        const platform::ParamObject& params) = 0;
    // Null: chips are not settled (benchmarks).
    virtual TableBackend* Backend() = 0;
    virtual TableScheduler& Scheduler() = 0;
    // Seats, bet or title changed (the lists hear of it).
    virtual void TableChanged(CardTable& table) = 0;
    // The account no longer sits at or watches the table.
    virtual void LeftTable(CardTable& table, const std::string& accountId) = 0;
    // No person sits at or watches the table any more and no game runs.
    virtual void TableIdle(CardTable& table) = 0;
    [[nodiscard]] virtual std::string NewTransactionId() = 0;
    // A number below bound, from the host's own generator (the server thread shares no
    // generator with the app).
    [[nodiscard]] virtual size_t RandomBelow(size_t bound) = 0;
};

struct TablePerson {
    int32_t userId = -1;
    std::string accountId;
    std::string name;
    std::string borderId;
    int64_t chips = 0;
};

class CardTable {
public:
    static constexpr int32_t SEATS = krvo::server::ThirteenCardGame::NUMBER_MAX_OF_PLAYER;

    struct Options {
        int32_t id = 0;
        TableVariant variant;
        int64_t bet = 0;
        std::string title;
        int32_t tableType = 0;  // 0 four seats, 1 two
        int32_t gameType = 0;
        bool train = false;
    };

    CardTable(Options options, const CardTableSettings& settings, TableHost& host);
    ~CardTable();
    CardTable(const CardTable&) = delete;
    CardTable& operator=(const CardTable&) = delete;

    [[nodiscard]] int32_t Id() const { return _options.id; }
    [[nodiscard]] const Options& GetOptions() const { return _options; }
    [[nodiscard]] bool IsRunning() const { return _running; }
    // A seat is free, or a bot gives its seat up to a person between games.
    [[nodiscard]] bool HasFreeSeat() const { return FreeSeat() >= 0 || BotSeatToGive() >= 0; }
    [[nodiscard]] int32_t PeopleSeated() const;
    [[nodiscard]] int32_t Seated() const;
    [[nodiscard]] bool IsSeated(const std::string& accountId) const {
        return SeatOf(accountId) >= 0;
    }
    [[nodiscard]] bool IsSpectator(const std::string& accountId) const;
    [[nodiscard]] size_t SpectatorCount() const { return _spectators.size(); }
    // Who is there now, for the web service: people seated (a dropped connection keeps its
    // seat until the game ends), then the watchers.
    [[nodiscard]] CardTablePresence Presence() const;
    // The table-info record of the lists.
    [[nodiscard]] platform::ParamObject Info() const;

    // The person sits down (watching until the next game when one runs); false when no seat
    // is free.
    bool Sit(const TablePerson& person);
    void Watch(const TablePerson& person);
    // t.2: leaves at once, or while in play registers (or cancels) leaving after the game.
    void Leave(const std::string& accountId);
    // t.25.
    void StopWatching(const std::string& accountId);
    // t.9 from the key player.
    void Start(const std::string& accountId);
    // g.4 of a person's seat.
    void Play(const std::string& accountId, const platform::ParamObject& params);
    // t.19: the person's new connection takes the seat over and gets the running game.
    void Return(const TablePerson& person);
    // The person's connection (that user) is gone.
    void Disconnected(const std::string& accountId, int32_t userId);
    // Benchmarks: bots take every free seat and stay.
    void FillWithBots();

    // For tests and benchmarks: the rule engine of the running game, or null.
    [[nodiscard]] const krvo::server::ThirteenCardGame* Game() const { return _game.get(); }
    [[nodiscard]] int64_t SeatChips(int32_t seat) const;
    [[nodiscard]] int32_t GamesPlayed() const { return _gamesPlayed; }
    // Every card is in exactly one place: a hand, the plays of the round, or not dealt.
    [[nodiscard]] bool CardsAccountedFor() const;

private:
    struct Seat {
        bool taken = false;
        bool npc = false;
        TablePerson person;  // userId -1 for a bot or a dropped connection
        bool watching = false;
        bool leaveAfter = false;
        bool dropped = false;
        bool sendAway = false;  // too many time-outs: leaves at the round's end
        int32_t inactive = 0;
    };

    [[nodiscard]] bool SeatAvailable(int32_t seat) const;
    [[nodiscard]] int32_t FreeSeat() const;
    [[nodiscard]] int32_t BotSeatToGive() const;
    [[nodiscard]] int32_t SeatOf(const std::string& accountId) const;
    [[nodiscard]] int32_t SeatOfUser(int32_t userId) const;
    [[nodiscard]] bool InPlay(int32_t seat) const;
    [[nodiscard]] std::vector<int32_t> Audience() const;  // every connected user
    void SendAll(const std::string& cmd, const platform::ParamObject& params);
    void SendSeat(int32_t seat, const std::string& cmd, const platform::ParamObject& params);

    [[nodiscard]] platform::ParamObject PlayerRecord(int32_t seat, bool myself) const;
    [[nodiscard]] platform::ParamObject JoinRecord(bool spectator, bool leaveAfter) const;
    [[nodiscard]] platform::ParamObject SeatList(int32_t receiverSeat) const;
    [[nodiscard]] platform::ParamObject SpectatorRecord(const std::string& accountId) const;
    [[nodiscard]] platform::ParamObject Snapshot(int32_t receiverSeat) const;
    [[nodiscard]] platform::ParamObject TurnRecord() const;
    void SendJoined(int32_t userId, int32_t seat, bool spectator);
    void SendWatching();
    void RemoveSeat(int32_t seat, bool tellLeaver);
    void UpdateKey();
    void AfterSeatsChanged();
    void ScheduleBots();
    void AddBots();
    void CheckIdle();

    void StartGame();
    void Advance();
    void Emit();
    void ArmTurn();
    void BotTurn();
    void TimeOut();
    // The action taken for a seat that did not play or played wrongly: the lowest legal lead
    // on a new trick, else a pass.
    void Resolve();
    void Act(int32_t action, std::shared_ptr<krvo::HandType> play);
    // Settles one scoring record (in bets); returns the applied change of each seat.
    std::array<int64_t, SEATS> Settle(const krvo::server::ThirteenCardGame::ScoreRecord& record);
    std::optional<int64_t> SettlePerson(int32_t seat, int64_t change);
    [[nodiscard]] std::vector<int64_t> Chips() const;
    void RoundEnded();
    void FinishGame();
    void CancelTimer(TableScheduler::TaskId& id);

    Options _options;
    const CardTableSettings& _settings;
    TableHost& _host;
    std::array<Seat, SEATS> _seats{};
    std::vector<TablePerson> _spectators;
    int32_t _key = -1;

    std::unique_ptr<krvo::server::ThirteenCardGame> _game;
    bool _running = false;
    bool _turnOpen = false;
    std::vector<std::string> _chopped;       // the beaten plays of the trick's chops
    std::vector<const krvo::Card*> _played;  // cards played this round
    size_t _dealt = 0;                       // cards dealt this round
    int32_t _gamesPlayed = 0;
    int32_t _botsMade = 0;
    bool _keepBots = false;

    TableScheduler::TaskId _stepTimer = 0;
    TableScheduler::TaskId _turnTimer = 0;
    TableScheduler::TaskId _startTimer = 0;
    TableScheduler::TaskId _botTimer = 0;
};

}  // namespace devserver
