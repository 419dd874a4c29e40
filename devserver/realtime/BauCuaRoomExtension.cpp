/*
 * Runs a betting game on dice for one room, as a cycle of timed phases. RunDue compares the clock
 * with _dueAt and moves from phase to phase through Enter, which announces each step, rolls the
 * dice and finally settles. Requests feed the same state: tn.5 lets a seated user into the round
 * messages, and gn.10 places a bet, which is debited at once and added to _stakes by account.
 * Settle turns _stakes and _dice into payouts through the backend, then empties _stakes, so a
 * round is paid once. Stakes left when the last user goes or the room is destroyed are settled
 * without messages.
 */
#include "devserver/realtime/BauCuaRoomExtension.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "devserver/realtime/RealtimeServer.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace {

using platform::ParamArray;
using platform::ParamObject;
using Phase = BauCuaRoomExtension::Phase;

// A clock given in the settings wins, so a caller can drive the phases by hand. The fallback
// counts milliseconds on the steady clock, which does not jump when the system time is changed;
// only differences between its readings mean anything.
TableScheduler::Clock ClockOf(const BauCuaSettings& settings) {
    if (settings.clock) {
        return settings.clock;
    }
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

// The order of a round. None and RoundEnd both lead to RoundStart, so the cycle repeats until
// RunDue or a departure sets the phase to None.
Phase After(Phase phase) {
    switch (phase) {
        case Phase::RoundStart:
            return Phase::Shuffle;
        case Phase::Shuffle:
            return Phase::BetTime;
        case Phase::BetTime:
            return Phase::Ready;
        case Phase::Ready:
            return Phase::Open;
        case Phase::Open:
            return Phase::ShowResult;
        case Phase::ShowResult:
            return Phase::RoundEnd;
        case Phase::None:
        case Phase::RoundEnd:
            break;
    }
    return Phase::RoundStart;
}

// Payouts saturate: a balance near the top of the range must not wrap.
int64_t AddCapped(int64_t a, int64_t b) {
    int64_t sum = 0;
    // The maximum is the right cap only because Settle passes amounts that are not negative; a sum
    // that overflowed downwards would be turned into the maximum as well.
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
}

int64_t MulCapped(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<int64_t>::max() : product;
}

}  // namespace

// _clock is built from the member _settings, not from the parameter, which has been moved from by
// then; _settings must therefore stay declared before _clock and _random. A seed other than 0
// makes the dice repeatable, and mixing in the room id gives rooms with the same seed different
// sequences. With seed 0 the generator starts from the random device.
BauCuaRoomExtension::BauCuaRoomExtension(const platform::Room& room, TableBackend& backend,
                                         BauCuaSettings settings)
    : _roomId(room.id),
      _backend(backend),
      _settings(std::move(settings)),
      _clock(ClockOf(_settings)),
      _random(_settings.seed != 0
                  ? _settings.seed + static_cast<uint64_t>(room.id) * 0x9E3779B97F4A7C15ull
                  : std::random_device{}()) {
    if (const platform::ParamValue* type = room.GetVariable("tableType")) {
        if (const std::string* text = type->Find<std::string>()) {
            // Any other text leaves _knownTableType false, and Refusal then turns users away; the
            // chip currency set on the next line is only a filler in that case.
            _knownTableType = *text == "chip" || *text == "gem";
            _currency = *text == "gem" ? Currency::Gem : Currency::Chip;
        }
    }
    // The clamp keeps a negative or oversized maxUsers from reaching resize; Refusal reports such
    // a room when a user tries to enter.
    _seats.resize(static_cast<size_t>(std::clamp(room.maxUsers, 0, _settings.maxSeats)));
    // Transaction ids must differ from those of every earlier run on the same store.
    std::random_device device;
    char prefix[48];
    // At its longest the text is 7 + 16 + 1 + 11 = 35 characters, so it fits the buffer with its
    // terminator.
    std::snprintf(prefix, sizeof prefix, "baucua-%08x%08x-%d", device(), device(), room.id);
    _idPrefix = prefix;
    // This roll belongs to no round. It only gives _lastDice a value, so that gn.1 has dice to
    // show before the first round is settled; the round's own state is then reset to not rolled.
    Roll();
    _lastDice = _dice;
    _rolled = false;
    _dice.clear();
}

// Bets were debited when they were placed, so dropping _stakes here would lose the winners' money.
// Dice already rolled are kept, since players may have seen them; otherwise they are rolled now.
// There is no server to send through, hence the null pointer, and exceptions are caught because
// one leaving a destructor ends the program.
BauCuaRoomExtension::~BauCuaRoomExtension() {
    if (_stakes.empty()) {
        return;
    }
    try {
        if (!_rolled) {
            Roll();
        }
        Settle(nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error("[BauCua] room " + std::to_string(_roomId) +
                           " could not settle its stakes: " + e.what());
    }
}

void BauCuaRoomExtension::Register(RealtimeServer& server, TableBackend& backend,
                                   const BauCuaSettings& settings) {
    // The factory holds the backend by reference, so it must outlive the registration and the
    // rooms made from it. The settings are copied into the factory and again into each room.
    server.RegisterRoomExtension(
        EXTENSION_ID, EXTENSION_CLASS, [&backend, settings](const platform::Room& room) {
            return std::make_unique<BauCuaRoomExtension>(room, backend, settings);
        });
}

// Returns the reason for turning a user away, or nothing to let them in. The lock is asked of the
// backend at each call, so it also applies to rooms that already exist.
std::optional<std::string> BauCuaRoomExtension::Refusal(RealtimeServer& /*server*/,
                                                        const RealtimeUser& /*user*/,
                                                        const platform::Room& room) {
    if (const int64_t locked = _backend.DiceLockRemainingMs(); locked > 0) {
        return "The dice game is locked for " + std::to_string(locked) + " ms more";
    }
    if (!_knownTableType) {
        return "A dice room's tableType is chip or gem";
    }
    if (room.maxUsers < 1 || room.maxUsers > _settings.maxSeats) {
        return "A dice room has 1 to " + std::to_string(_settings.maxSeats) + " seats";
    }
    return std::nullopt;
}

void BauCuaRoomExtension::OnRequest(RealtimeServer& server, const RealtimeUser& sender,
                                    const std::string& cmd, const ParamObject& params,
                                    const platform::Room* /*room*/) {
    if (cmd == "tn.5") {
        InTable(server, sender);
    } else if (cmd == "gn.10") {
        // A refused bet is only logged; the sender gets no answer to it from here.
        if (std::optional<std::string> refused = Bet(server, sender, params)) {
            engine::Log::Info("[BauCua] room " + std::to_string(_roomId) + " refused a bet of " +
                              sender.Name() + ": " + *refused);
        }
    } else {
        engine::Log::Warning("[BauCua] room " + std::to_string(_roomId) +
                             " ignored the unknown command " + cmd + " from " + sender.Name());
    }
}

void BauCuaRoomExtension::OnUserJoinedRoom(RealtimeServer& server, const RealtimeUser& user,
                                           const platform::Room& /*room*/) {
    // A negative userId marks a free seat, and the lowest free one is taken.
    auto free = std::find_if(_seats.begin(), _seats.end(),
                             [](const Seat& seat) { return seat.userId < 0; });
    if (free == _seats.end()) {
        engine::Log::Warning("[BauCua] room " + std::to_string(_roomId) + " has no seat for " +
                             user.Name());
        return;
    }
    const auto seat = static_cast<int32_t>(free - _seats.begin());
    // Name and balances are the store's; what the client said of itself is not used.
    const std::optional<AccountHoldings> holdings = _backend.Holdings(user.Name());
    free->userId = user.Id();
    free->accountId = user.Name();
    free->name = holdings ? holdings->name : user.Account().name;
    free->chips = holdings ? holdings->chips : user.Account().chips;
    free->gems = holdings ? holdings->gems : user.Account().gems;
    // Until the user sends tn.5, InTableUsers passes the seat over, so no round messages reach it.
    free->inTable = false;
    // Someone who left during the round and came back may get another seat. Their stakes are found
    // by account and pointed at the new seat, so the result is shown there.
    if (auto stakes = _stakes.find(user.Name()); stakes != _stakes.end()) {
        stakes->second.seat = seat;
    }

    ParamArray seats;
    for (int32_t i = 0; i < static_cast<int32_t>(_seats.size()); ++i) {
        seats.AddParamObject(SeatRecord(i));
    }
    // The newcomer gets the whole list, with their own seat already filled in; the others get just
    // the new seat's record.
    server.Send("tn.1", ParamObject().PutParamArray("seats", std::move(seats)), {user.Id()},
                _roomId);
    std::vector<int32_t> others = server.RoomUsers(_roomId);
    std::erase(others, user.Id());
    server.Send("tn.2", SeatRecord(seat), others, _roomId);

    // An idle room starts its cycle with the first arrival. _dueAt is set to the present first,
    // because the value left from an earlier cycle would make RunDue race through phases to catch
    // up.
    if (_phase == Phase::None) {
        _dueAt = _clock();
        Enter(server, Phase::RoundStart);
        _dueAt += PhaseLength(Phase::RoundStart);
    }
}

void BauCuaRoomExtension::OnUserLeftRoom(RealtimeServer& server, const RealtimeUser& user,
                                         const platform::Room& /*room*/) {
    const int32_t seat = SeatOfUser(user.Id());
    if (seat < 0) {
        return;
    }
    // Copied before the seat is reset, since the stakes lookup and the tn.3 message still need it.
    const std::string accountId = _seats[seat].accountId;
    _seats[seat] = Seat{};
    // Its stakes stay in the round and are paid all the same.
    if (auto stakes = _stakes.find(accountId); stakes != _stakes.end()) {
        // Without this, Settle would credit the outcome to whoever takes the freed seat next.
        stakes->second.seat = -1;
    }
    server.SendToRoom("tn.3", ParamObject().PutInt("playerId", seat).PutUtfString("id", accountId),
                      _roomId);
    if (!AnyoneSeated()) {
        // The room goes with its last user: the round ends here.
        if (!_stakes.empty()) {
            // If the round had already reached Open, its dice stand; rolling again would pay on
            // other faces than those announced.
            if (!_rolled) {
                Roll();
            }
            Settle(nullptr);
        }
        _phase = Phase::None;
    }
}

// Must be called regularly, as nothing else moves a running round forward. Each deadline is the
// previous one plus the phase length, not the present plus the length, so late calls cause no
// drift. For example, with _dueAt at 1000, a call at 1250 and a next phase of 200 ms, that phase
// is entered, _dueAt becomes 1200, and the loop at once enters the one after it.
void BauCuaRoomExtension::RunDue(RealtimeServer& server) {
    const int64_t now = _clock();
    while (_phase != Phase::None && _dueAt <= now) {
        const Phase next = After(_phase);
        if (next == Phase::RoundStart && !AnyoneSeated()) {
            _phase = Phase::None;
            return;
        }
        Enter(server, next);
        const int64_t length = PhaseLength(next);
        _dueAt += length;
        // A phase without length leaves _dueAt where it was. Returning limits this to one such
        // phase a call; if all lengths were 0, the loop would never end.
        if (length <= 0) {
            return;
        }
    }
}

// Returns -1 when the user has no seat. Free seats hold a negative userId, so callers must pass a
// real user's id.
int32_t BauCuaRoomExtension::SeatOfUser(int32_t userId) const {
    for (int32_t i = 0; i < static_cast<int32_t>(_seats.size()); ++i) {
        if (_seats[i].userId == userId) {
            return i;
        }
    }
    return -1;
}

bool BauCuaRoomExtension::AnyoneSeated() const {
    return std::any_of(_seats.begin(), _seats.end(),
                       [](const Seat& seat) { return seat.userId >= 0; });
}

// Works for a free seat too, so the list in tn.1 has one record for each seat and playerId equals
// the position in it. The seat index is not checked.
ParamObject BauCuaRoomExtension::SeatRecord(int32_t seat) const {
    const Seat& s = _seats[seat];
    ParamObject record;
    record.PutInt("playerId", seat)
        .PutUtfString("id", s.accountId)
        .PutUtfString("name", s.name)
        .PutLong("chip", s.chips)
        .PutLong("gem", s.gems);
    return record;
}

// Returns a reference into the seat, so callers can assign through it; the other currency's field
// stays untouched.
int64_t& BauCuaRoomExtension::Balance(Seat& seat) const {
    return _currency == Currency::Gem ? seat.gems : seat.chips;
}

const char* BauCuaRoomExtension::CurrencyText() const {
    return _currency == Currency::Gem ? "GEM" : "CHIP";
}

std::vector<int32_t> BauCuaRoomExtension::InTableUsers() const {
    std::vector<int32_t> users;
    for (const Seat& seat : _seats) {
        if (seat.userId >= 0 && seat.inTable) {
            users.push_back(seat.userId);
        }
    }
    return users;
}

// Goes only to those who sent tn.5, unlike tn.3, which goes to the whole room.
void BauCuaRoomExtension::SendRound(RealtimeServer& server, const std::string& cmd,
                                    const ParamObject& params) {
    server.Send(cmd, params, InTableUsers(), _roomId);
}

void BauCuaRoomExtension::InTable(RealtimeServer& server, const RealtimeUser& sender) {
    const int32_t seat = SeatOfUser(sender.Id());
    if (seat < 0) {
        engine::Log::Warning("[BauCua] tn.5 from " + sender.Name() + ", not seated in room " +
                             std::to_string(_roomId));
        return;
    }
    _seats[seat].inTable = true;
    // Shows the dice of the last settled round, not those of the round in progress.
    server.Send("gn.1", ParamObject().PutIntArray("betResults", _lastDice), {sender.Id()}, _roomId);
}

// Returns the reason for a refusal, or nothing when the bet stands. Every check comes before the
// debit, and the stake is recorded only after it, so a refused bet changes neither the balance nor
// _stakes.
std::optional<std::string> BauCuaRoomExtension::Bet(RealtimeServer& server,
                                                    const RealtimeUser& sender,
                                                    const ParamObject& params) {
    const int32_t seat = SeatOfUser(sender.Id());
    if (seat < 0) {
        return "not seated";
    }
    Seat& bettor = _seats[seat];
    if (!bettor.inTable) {
        return "before tn.5";
    }
    if (_phase != Phase::BetTime) {
        return "outside the betting time";
    }
    const int32_t* face = params.Find<int32_t>("betType");
    // The range check also protects the index into stakes.faces below, as the value comes from the
    // client.
    if (face == nullptr || *face < 0 || *face >= FACES) {
        return "no face 0 to 5";
    }
    const int64_t* amount = params.Find<int64_t>("bet");
    if (amount == nullptr || *amount <= 0) {
        return "not a positive bet";
    }
    const int64_t limit =
        _currency == Currency::Gem ? _settings.gemBetLimit : _settings.chipBetLimit;
    if (*amount > limit) {
        return "above the room's limit of " + std::to_string(limit);
    }
    const std::string* currency = params.Find<std::string>("currencyType");
    if (currency == nullptr || *currency != CurrencyText()) {
        return std::string("not in the room's currency ") + CurrencyText();
    }
    // The amount is known to be positive here, so negating it cannot overflow.
    const ChipEntry entry{bettor.accountId, NewTransactionId(), STAKE_ENTRY,
                          -*amount,         STAKE_LOG,          _currency};
    // Debit takes the whole amount or nothing. Settle on the backend would stop at the balance,
    // and the stake recorded here could then exceed what was paid for it.
    const std::optional<TableBackend::Applied> debited = _backend.Debit(entry);
    if (!debited.has_value()) {
        return "more than the balance left";
    }
    // The store's figure replaces the seat's copy, so changes made elsewhere since the last
    // reading are included.
    Balance(bettor) = debited->balance;
    Stakes& stakes = _stakes[bettor.accountId];
    stakes.seat = seat;
    // Repeated bets on a face add up, and totalBets in the message already includes this one.
    stakes.faces[*face] += *amount;
    ParamObject action;
    action.PutInt("playerId", seat)
        .PutInt("betType", *face)
        .PutUtfString("currencyType", CurrencyText())
        .PutLong("currency", debited->balance)
        .PutLong("bet", *amount)
        .PutLongArray("totalBets", std::vector<int64_t>(stakes.faces.begin(), stakes.faces.end()));
    SendRound(server, "gn.10", action);
    return std::nullopt;
}

void BauCuaRoomExtension::Enter(RealtimeServer& server, Phase phase) {
    // Set before any message or settlement, so that Bet judges requests by the new phase.
    _phase = phase;
    switch (phase) {
        case Phase::RoundStart:
            _rolled = false;
            _dice.clear();
            SendRound(server, "gn.2");
            break;
        case Phase::Shuffle:
            SendRound(server, "gn.3");
            break;
        case Phase::BetTime:
            SendRound(server, "gn.4");
            break;
        case Phase::Ready:
            SendRound(server, "gn.5");
            break;
        case Phase::Open:
            // Betting closed when Ready began, so no bet can be placed once these dice are known.
            // They stay in _dice for Settle in the next phase.
            Roll();
            SendRound(server, "gn.6", ParamObject().PutIntArray("betResults", _dice));
            break;
        case Phase::ShowResult:
            Settle(&server);
            break;
        case Phase::RoundEnd:
            SendRound(server, "gn.8");
            break;
        case Phase::None:
            break;
    }
}

void BauCuaRoomExtension::Roll() {
    // Both ends are included, so the faces run from 0 to FACES - 1 and can index the arrays in
    // Settle.
    std::uniform_int_distribution<int32_t> die(0, FACES - 1);
    _dice.clear();
    for (int32_t i = 0; i < DICE; ++i) {
        _dice.push_back(die(_random));
    }
    _rolled = true;
}

// Needs rolled dice in _dice. A null server means that the payouts are made but nobody is told.
void BauCuaRoomExtension::Settle(RealtimeServer* server) {
    std::array<int32_t, FACES> shown{};
    for (int32_t face : _dice) {
        ++shown[face];
    }
    struct Outcome {
        int64_t win = 0;
        std::vector<int32_t> times = std::vector<int32_t>(FACES, 0);
        std::optional<TableBackend::Applied> paid;
        ChipEntry entry;
    };
    std::map<int32_t, Outcome> bySeat;
    for (const auto& [accountId, stakes] : _stakes) {
        Outcome outcome;
        for (int32_t face = 0; face < FACES; ++face) {
            if (stakes.faces[face] > 0 && shown[face] > 0) {
                outcome.times[face] = shown[face];
                // The stake was taken when the bet was made, so the factor is the number of dice
                // showing the face plus one, which returns the stake too. A stake of 100 on a face
                // shown by two dice pays 100 * 3 = 300; one on a face not shown adds nothing.
                outcome.win =
                    AddCapped(outcome.win, MulCapped(stakes.faces[face], shown[face] + 1));
            }
        }
        // An account that won nothing gets no ledger entry, as its loss was recorded by the
        // debits.
        if (outcome.win > 0) {
            outcome.entry = {accountId,   NewTransactionId(), PAYOUT_ENTRY,
                             outcome.win, PAYOUT_LOG,         _currency};
            outcome.paid = _backend.Settle(outcome.entry);
            if (!outcome.paid.has_value()) {
                engine::Log::Error("[BauCua] the ledger refused the payout " +
                                   outcome.entry.transactionId + " to " + accountId);
            }
        }
        // Those who left have been paid above but have no seat to report on.
        if (stakes.seat >= 0) {
            bySeat[stakes.seat] = std::move(outcome);
        }
    }
    // Cleared before anything is sent, so a later departure or the destructor finds no stakes to
    // pay a second time.
    _stakes.clear();
    _lastDice = _dice;
    ++_roundsSettled;
    if (server == nullptr) {
        return;
    }

    ParamArray results;
    for (int32_t seat = 0; seat < static_cast<int32_t>(_seats.size()); ++seat) {
        Seat& s = _seats[seat];
        if (s.userId < 0) {
            continue;
        }
        auto outcome = bySeat.find(seat);
        const bool paid = outcome != bySeat.end() && outcome->second.paid.has_value();
        if (paid) {
            // The ledger returned the balance after the payout, so the store need not be read
            // again. Seats without a payout are read afresh, and keep their old figures if the
            // account is not found.
            Balance(s) = outcome->second.paid->balance;
        } else if (const std::optional<AccountHoldings> holdings = _backend.Holdings(s.accountId)) {
            // The store's balance: chips bought meanwhile show too.
            s.chips = holdings->chips;
            s.gems = holdings->gems;
        }
        ParamObject result;
        // Everyone seated gets a result, bettor or not; without a stake, win is 0 and winBetTimes
        // is all zeros.
        result.PutInt("playerId", seat)
            .PutLong("win", outcome != bySeat.end() ? outcome->second.win : 0)
            .PutUtfString("currencyType", CurrencyText())
            .PutLong("currency", Balance(s))
            .PutIntArray("winBetTimes", outcome != bySeat.end() ? outcome->second.times
                                                                : std::vector<int32_t>(FACES, 0));
        results.AddParamObject(std::move(result));
    }
    SendRound(*server, "gn.7",
              ParamObject()
                  .PutIntArray("betResults", _dice)
                  .PutParamArray("results", std::move(results)));
    // Each payout's entry, already applied: a client that forwards it changes nothing.
    for (const auto& [seat, outcome] : bySeat) {
        if (!outcome.paid.has_value()) {
            continue;
        }
        ParamObject transaction;
        transaction.PutUtfString("transactionId", outcome.entry.transactionId)
            .PutUtfString("type", outcome.entry.type)
            .PutLong("change", outcome.paid->change)
            .PutUtfString("log", outcome.entry.log);
        // Sent to the winner alone, after gn.7. The seat is still taken by the same user, because
        // leaving would have set the stakes' seat to -1.
        server->Send("tn.4", transaction, {_seats[seat].userId}, _roomId);
    }
}

int64_t BauCuaRoomExtension::PhaseLength(Phase phase) const {
    switch (phase) {
        case Phase::RoundStart:
            return _settings.roundStartMs;
        case Phase::Shuffle:
            return _settings.shuffleMs;
        case Phase::BetTime:
            return _settings.betTimeMs;
        case Phase::Ready:
            return _settings.readyMs;
        case Phase::Open:
            return _settings.openMs;
        case Phase::ShowResult:
            return _settings.showResultMs;
        case Phase::RoundEnd:
            return _settings.roundEndMs;
        case Phase::None:
            break;
    }
    // Reached for None, which RunDue never waits on.
    return 0;
}

// The counter separates ids within the room, and the prefix separates rooms and runs. A number is
// used up even when the ledger refuses the entry, so gaps are normal.
std::string BauCuaRoomExtension::NewTransactionId() {
    return _idPrefix + "-" + std::to_string(++_nextTransaction);
}

}  // namespace devserver
