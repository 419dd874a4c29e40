// One dice (Bau Cua) room of the local realtime server, run with authority: seats filled
// lowest first with names and balances from the store (tn.1, tn.2, tn.3), the rounds while
// anyone is in the room (gn.2 to gn.8, each phase's length a setting, on the owner's clock),
// three dice from the room's own generator, bets checked and debited when accepted (gn.10),
// payouts of stake x (times shown + 1) credited at the result (gn.7), each payout's ledger entry
// named to its winner (tn.4, already applied). Refused bets change nothing and answer nothing.
// While the dice game is locked in the store, nobody creates or joins a dice room.
// Server thread only. The room owns its extension; the backend must outlive the server.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/TableBackend.h"
#include "devserver/realtime/RealtimeExtension.h"
#include "devserver/realtime/TableScheduler.h"

namespace devserver {

// The lengths of a round's phases in milliseconds, the bet limits and the seats.
struct BauCuaSettings {
    int64_t roundStartMs = 1'000;
    int64_t shuffleMs = 2'000;
    int64_t betTimeMs = 10'000;
    int64_t readyMs = 2'000;
    int64_t openMs = 2'000;
    int64_t showResultMs = 5'000;
    int64_t roundEndMs = 2'000;
    // The most one bet may stake, by the room's currency.
    int64_t chipBetLimit = 100'000'000;
    int64_t gemBetLimit = 10'000;
    int32_t maxSeats = 7;
    // Milliseconds for the phases; empty: the steady clock.
    TableScheduler::Clock clock;
    // The dice of a room come from a generator of this seed and the room's id; 0: random.
    uint64_t seed = 0;
};

class BauCuaRoomExtension : public RealtimeExtension {
public:
    static constexpr const char* EXTENSION_ID = "zeraraziZover";
    static constexpr const char* EXTENSION_CLASS = "com.morvinta.krvo.baucua.BauCuaRoomExtension";
    static constexpr int32_t FACES = 6;
    static constexpr int32_t DICE = 3;
    // Ledger types and the tags of the balance pushes.
    static constexpr const char* STAKE_ENTRY = "baucua_bet";
    static constexpr const char* PAYOUT_ENTRY = "baucua_round";
    static constexpr const char* STAKE_LOG = "api_rtv_baucua_lose";
    static constexpr const char* PAYOUT_LOG = "api_rtv_baucua_win";

    // The "gn" numbers of the phases.
    enum class Phase : int32_t {
        None = 0,
        RoundStart = 2,
        Shuffle = 3,
        BetTime = 4,
        Ready = 5,
        Open = 6,
        ShowResult = 7,
        RoundEnd = 8,
    };

    BauCuaRoomExtension(const platform::Room& room, TableBackend& backend, BauCuaSettings settings);
    // Settles stakes still out (the server stops with a round open).
    ~BauCuaRoomExtension() override;
    BauCuaRoomExtension(const BauCuaRoomExtension&) = delete;
    BauCuaRoomExtension& operator=(const BauCuaRoomExtension&) = delete;

    // Makes every room created with the dice extension's id and class run by one of these.
    static void Register(RealtimeServer& server, TableBackend& backend,
                         const BauCuaSettings& settings);

    std::optional<std::string> Refusal(RealtimeServer& server, const RealtimeUser& user,
                                       const platform::Room& room) override;
    void OnRequest(RealtimeServer& server, const RealtimeUser& sender, const std::string& cmd,
                   const platform::ParamObject& params, const platform::Room* room) override;
    void OnUserJoinedRoom(RealtimeServer& server, const RealtimeUser& user,
                          const platform::Room& room) override;
    void OnUserLeftRoom(RealtimeServer& server, const RealtimeUser& user,
                        const platform::Room& room) override;
    void OnTick(RealtimeServer& server) override { RunDue(server); }

    // Runs the phases that are due, in order. A phase of zero length waits for the next call,
    // so that zero-length rounds advance one phase per call instead of forever.
    void RunDue(RealtimeServer& server);

    // For tests and benchmarks.
    [[nodiscard]] Phase CurrentPhase() const { return _phase; }
    [[nodiscard]] const std::vector<int32_t>& LastDice() const { return _lastDice; }
    [[nodiscard]] int64_t RoundsSettled() const { return _roundsSettled; }
    [[nodiscard]] Currency RoomCurrency() const { return _currency; }

private:
    struct Seat {
        int32_t userId = -1;  // -1: empty
        std::string accountId;
        std::string name;
        int64_t chips = 0;
        int64_t gems = 0;
        bool inTable = false;  // sent tn.5: round messages reach it
    };
    // One account's stakes of the round; kept when it leaves, to be settled all the same.
    struct Stakes {
        int32_t seat = -1;  // -1: left the room
        std::array<int64_t, FACES> faces{};
    };

    [[nodiscard]] int32_t SeatOfUser(int32_t userId) const;
    [[nodiscard]] bool AnyoneSeated() const;
    [[nodiscard]] platform::ParamObject SeatRecord(int32_t seat) const;
    [[nodiscard]] int64_t& Balance(Seat& seat) const;
    [[nodiscard]] const char* CurrencyText() const;
    [[nodiscard]] std::vector<int32_t> InTableUsers() const;
    void SendRound(RealtimeServer& server, const std::string& cmd,
                   const platform::ParamObject& params = {});

    void InTable(RealtimeServer& server, const RealtimeUser& sender);
    // Why the bet is refused, or nothing once it is taken (debited and announced).
    std::optional<std::string> Bet(RealtimeServer& server, const RealtimeUser& sender,
                                   const platform::ParamObject& params);

    void Enter(RealtimeServer& server, Phase phase);
    void Roll();
    // Pays every account's stakes of the round; gn.7 and tn.4 when a server is given.
    void Settle(RealtimeServer* server);
    [[nodiscard]] int64_t PhaseLength(Phase phase) const;
    [[nodiscard]] std::string NewTransactionId();

    int32_t _roomId;
    TableBackend& _backend;
    BauCuaSettings _settings;
    TableScheduler::Clock _clock;
    Currency _currency = Currency::Chip;
    bool _knownTableType = false;
    std::vector<Seat> _seats;
    std::map<std::string, Stakes> _stakes;  // by account id
    Phase _phase = Phase::None;
    int64_t _dueAt = 0;  // of the next phase, while a round runs
    bool _rolled = false;
    std::vector<int32_t> _dice;      // of this round, once rolled
    std::vector<int32_t> _lastDice;  // of the last result (gn.1)
    int64_t _roundsSettled = 0;
    std::mt19937_64 _random;
    std::string _idPrefix;
    uint64_t _nextTransaction = 0;
};

}  // namespace devserver
