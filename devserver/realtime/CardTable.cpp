/*
 * Runs one table of the thirteen-card game: it seats people and bots, steps a ThirteenCardGame
 * through its phases on the host's timers, sends out what happens and turns scores into chips.
 * Seat changes end in AfterSeatsChanged, which arms the next start or the arrival of bots.
 * StartGame builds the game and enters Advance, which steps a phase, lets Emit announce it and
 * waits on a timer or a turn. Play, BotTurn and TimeOut supply the turn's action and lead back
 * into Advance, until FinishGame returns to AfterSeatsChanged. _running and _turnOpen decide which
 * calls take effect.
 */
#include "devserver/realtime/CardTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/server/ThirteenCardAI.h"

namespace devserver {

using krvo::Card;
using krvo::CardList;
using krvo::HandCardType;
using krvo::HandType;
using krvo::server::GamePhase;
using krvo::server::PlayerActionType;
using krvo::server::ResultType;
using krvo::server::ThirteenCardGame;

namespace {

constexpr const char* BOT_NAMES[] = {"Minh", "Lan", "Tuấn", "Hoa", "Dũng", "Mai"};

std::vector<std::string> Names(const CardList& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (const Card* card : cards) {
        names.push_back(card->Name());
    }
    return names;
}

// Takes the list by value, so sorting leaves the caller's own list in its order. Only the pointers
// move; the cards themselves are shared.
CardList Ascending(CardList cards) {
    std::sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
        return krvo::CardHelper::CompairCard(*a, *b) < 0;
    });
    return cards;
}

std::vector<int32_t> ResultInts(const ThirteenCardGame& game) {
    std::vector<int32_t> results;
    for (ResultType result : game.GetPlayerResults()) {
        results.push_back(static_cast<int32_t>(result));
    }
    return results;
}

}  // namespace

CardTable::CardTable(Options options, const CardTableSettings& settings, TableHost& host)
    : _options(std::move(options)), _settings(settings), _host(host) {}

// The timer callbacks capture this table, while the scheduler belongs to the host, so a callback
// still pending here would run on a destroyed table.
CardTable::~CardTable() {
    CancelTimer(_stepTimer);
    CancelTimer(_turnTimer);
    CancelTimer(_startTimer);
    CancelTimer(_botTimer);
}

// An id of 0 stands for a timer that is not pending, so cancelling twice does no harm. The reset
// matters as much as the cancel: AfterSeatsChanged and ScheduleBots arm their timers only while
// the id is 0. For the same reason each callback clears its own id before doing anything else.
void CardTable::CancelTimer(TableScheduler::TaskId& id) {
    if (id != 0) {
        _host.Scheduler().Cancel(id);
        id = 0;
    }
}

// Two-seat tables use the seats opposite each other.
bool CardTable::SeatAvailable(int32_t seat) const {
    // tableType 0 opens each seat; any other value leaves only seats 0 and 2, and the loops that
    // look for a place skip the rest.
    return _options.tableType == 0 || seat == 0 || seat == 2;
}

int32_t CardTable::FreeSeat() const {
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (SeatAvailable(seat) && !_seats[seat].taken) {
            return seat;
        }
    }
    return -1;
}

// Picks the bot in the highest seat, since people are seated from the lowest up. Gives -1 during a
// game, because the bot holds cards then, and while the bots are meant to stay (FillWithBots).
int32_t CardTable::BotSeatToGive() const {
    if (_running || _keepBots) {
        return -1;
    }
    for (int32_t seat = SEATS - 1; seat >= 0; --seat) {
        if (_seats[seat].taken && _seats[seat].npc) {
            return seat;
        }
    }
    return -1;
}

// Looks up by account, which stays the same over a reconnection, and passes over bots. SeatOfUser
// looks up by connection instead, and a person who dropped out during a game is not found there
// under the old id.
int32_t CardTable::SeatOf(const std::string& accountId) const {
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (_seats[seat].taken && !_seats[seat].npc && _seats[seat].person.accountId == accountId) {
            return seat;
        }
    }
    return -1;
}

int32_t CardTable::SeatOfUser(int32_t userId) const {
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (_seats[seat].taken && _seats[seat].person.userId == userId) {
            return seat;
        }
    }
    return -1;
}

bool CardTable::IsSpectator(const std::string& accountId) const {
    return std::any_of(_spectators.begin(), _spectators.end(),
                       [&](const TablePerson& p) { return p.accountId == accountId; });
}

int32_t CardTable::PeopleSeated() const {
    return static_cast<int32_t>(std::count_if(_seats.begin(), _seats.end(),
                                              [](const Seat& s) { return s.taken && !s.npc; }));
}

int32_t CardTable::Seated() const {
    return static_cast<int32_t>(
        std::count_if(_seats.begin(), _seats.end(), [](const Seat& s) { return s.taken; }));
}

// Being seated is not enough: someone who sat down during the game was not among the seats given
// to the game's start and only watches. Also false for -1, the seat number used for spectators.
bool CardTable::InPlay(int32_t seat) const {
    if (!_running || _game == nullptr) {
        return false;
    }
    const auto seats = _game->GetAvailablePlayers();
    return std::find(seats.begin(), seats.end(), seat) != seats.end();
}

int64_t CardTable::SeatChips(int32_t seat) const {
    return seat >= 0 && seat < SEATS && _seats[seat].taken ? _seats[seat].person.chips : 0;
}

// Builds a fresh list of the connected users: seats with a userId below 0 are passed over,
// spectators come last. Because it is a copy, a change of seats made while it is walked does not
// disturb the loop.
std::vector<int32_t> CardTable::Audience() const {
    std::vector<int32_t> users;
    for (const Seat& seat : _seats) {
        if (seat.taken && seat.person.userId >= 0) {
            users.push_back(seat.person.userId);
        }
    }
    for (const TablePerson& spectator : _spectators) {
        users.push_back(spectator.userId);
    }
    return users;
}

void CardTable::SendAll(const std::string& cmd, const platform::ParamObject& params) {
    for (int32_t user : Audience()) {
        _host.SendTo(user, cmd, params);
    }
}

void CardTable::SendSeat(int32_t seat, const std::string& cmd,
                         const platform::ParamObject& params) {
    if (seat >= 0 && seat < SEATS && _seats[seat].taken && _seats[seat].person.userId >= 0) {
        _host.SendTo(_seats[seat].person.userId, cmd, params);
    }
}

// --- records -----------------------------------------------------------------------------

platform::ParamObject CardTable::Info() const {
    platform::ParamObject info;
    // One flag for each seat that can be used, true when free, so the position is not the seat
    // number on a two-seat table. With only seat 0 taken there the list is {false, true}, and its
    // second entry speaks of seat 2.
    std::vector<bool> free;
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (SeatAvailable(seat)) {
            free.push_back(!_seats[seat].taken);
        }
    }
    info.PutInt("t", _options.id)
        .PutBoolArray("s", std::move(free))
        .PutLong("b", _options.bet)
        .PutUtfString("tit", _options.title)
        .PutInt("v", _options.variant.id)
        .PutInt("tableType", _options.tableType)
        .PutInt("gameType", _options.gameType);
    return info;
}

platform::ParamObject CardTable::PlayerRecord(int32_t seat, bool myself) const {
    const Seat& s = _seats[seat];
    platform::ParamObject record;
    record.PutInt("p", seat)
        .PutUtfString("i", s.person.accountId)
        .PutUtfString("n", s.person.name)
        .PutLong("c", s.person.chips)
        .PutBool("npc", s.npc)
        .PutBool("m", myself)
        .PutBool("w", s.watching);
    if (!s.person.borderId.empty()) {
        record.PutUtfString("Skin.BorderId", s.person.borderId);
    }
    return record;
}

platform::ParamObject CardTable::JoinRecord(bool spectator, bool leaveAfter) const {
    // Unlike the free list in Info, this has an entry for every seat, so the index is the seat
    // number: on a two-seat table it is true at 0 and 2 and false elsewhere.
    std::vector<bool> available;
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        available.push_back(SeatAvailable(seat));
    }
    std::vector<std::string> spectators;
    for (const TablePerson& p : _spectators) {
        spectators.push_back(p.accountId);
    }
    platform::ParamObject join;
    join.PutBool("t", _options.train)
        .PutLong("b", _options.bet)
        .PutInt("v", _options.variant.id)
        .PutInt("ti", _options.id)
        .PutBool("o", leaveAfter)
        .PutUtfString("tit", _options.title)
        .PutInt("tableType", _options.tableType)
        .PutInt("gameType", _options.gameType)
        .PutBool("isSpectator", spectator)
        .PutBoolArray("availableSeat", std::move(available))
        .PutInt("numberSpectator", static_cast<int32_t>(_spectators.size()))
        .PutUtfStringArray("spectators", std::move(spectators));
    return join;
}

platform::ParamObject CardTable::SeatList(int32_t receiverSeat) const {
    platform::ParamArray players;
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (_seats[seat].taken) {
            players.AddParamObject(PlayerRecord(seat, seat == receiverSeat));
        }
    }
    platform::ParamObject list;
    list.PutParamArray("ps", std::move(players));
    return list;
}

// Reports the spectators as they are at the call, so callers change _spectators first: Watch adds
// the person and StopWatching erases it before asking for the record. accountId names the one who
// came or went.
platform::ParamObject CardTable::SpectatorRecord(const std::string& accountId) const {
    std::vector<std::string> spectators;
    for (const TablePerson& p : _spectators) {
        spectators.push_back(p.accountId);
    }
    platform::ParamObject record;
    record.PutInt("numberSpectator", static_cast<int32_t>(_spectators.size()))
        .PutUtfString("accountId", accountId)
        .PutUtfStringArray("spectators", std::move(spectators));
    return record;
}

// Needs a game; SendJoined checks for one before it calls. The receiver's own cards are named,
// while the other seats appear only as counts, so a hand is not shown to the rest of the table. A
// spectator passes -1 and gets an empty card list.
platform::ParamObject CardTable::Snapshot(int32_t receiverSeat) const {
    const ThirteenCardGame& game = *_game;
    std::vector<int32_t> counts;
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        const auto* hand = game.GetHandByPlayerId(seat);
        counts.push_back(hand != nullptr && InPlay(seat) ? hand->GetNumberCard() : 0);
    }
    std::vector<std::string> cards;
    if (InPlay(receiverSeat)) {
        cards = Names(game.GetHandByPlayerId(receiverSeat)->GetHandCards());
    }
    platform::ParamObject snapshot;
    snapshot.PutIntArray("nc", std::move(counts))
        .PutUtfStringArray("c", std::move(cards))
        .PutInt("ap", game.ActivePlayerId())
        .PutInt("acp", game.LastTakePlayerId())
        .PutBool("hs", game.HasThreeSpade())
        .PutIntArray("resultTypes", ResultInts(game));
    // The last play is included only while it still has to be beaten; on a new turn the leader is
    // free of it and both fields are left out.
    if (!game.IsNewTurn() && game.LastTakeHandType() != nullptr) {
        snapshot.PutInt("lht", static_cast<int32_t>(game.LastTakeHandType()->Type()))
            .PutUtfStringArray("lhc", Names(Ascending(game.LastTakeHandType()->GetListCards())));
    }
    return snapshot;
}

platform::ParamObject CardTable::TurnRecord() const {
    const ThirteenCardGame& game = *_game;
    std::vector<int32_t> actions;
    for (PlayerActionType action : game.GetAvailablePlayerActions()) {
        actions.push_back(static_cast<int32_t>(action));
    }
    platform::ParamObject turn;
    turn.PutInt("p", game.ActivePlayerId())
        .PutBool("ts", game.HasThreeSpade())
        .PutIntArray("ap", std::move(actions))
        .PutIntArray("r", ResultInts(game))
        .PutBool("isNewTurn", game.IsNewTurn());
    // The "sc" field is present only when the game demands a certain card in this play; Resolve
    // leads that same card when the player runs out of time.
    if (const Card* required = game.RequiredCard()) {
        turn.PutUtfString("sc", required->Name());
    }
    return turn;
}

// --- seats -------------------------------------------------------------------------------

void CardTable::SendJoined(int32_t userId, int32_t seat, bool spectator) {
    const bool leaveAfter = seat >= 0 && _seats[seat].leaveAfter;
    _host.SendTo(userId, "t.1", JoinRecord(spectator, leaveAfter));
    // With -1 no seat in the list is marked as the receiver's own. The t.3 that follows carries
    // the receiver's seat with that mark, and is skipped for spectators, whose seat is -1.
    _host.SendTo(userId, "t.5", SeatList(-1));
    if (seat >= 0) {
        _host.SendTo(userId, "t.3", PlayerRecord(seat, true));
    }
    if (_key >= 0) {
        platform::ParamObject key;
        key.PutInt("p", _key);
        _host.SendTo(userId, "t.8", key);
    }
    // Someone who arrives or comes back during a game has missed the earlier messages, so the
    // watching flags, the state of the cards and any open turn are sent again to this user alone.
    // Between turns g.3 is left out, as Emit will send the next one to everybody.
    if (_running && _game != nullptr) {
        platform::ParamObject watching;
        std::vector<bool> flags;
        for (const Seat& s : _seats) {
            flags.push_back(s.taken && s.watching);
        }
        watching.PutBoolArray("w", std::move(flags));
        _host.SendTo(userId, "t.13", watching);
        _host.SendTo(userId, "g.11", Snapshot(seat));
        if (_turnOpen) {
            _host.SendTo(userId, "g.3", TurnRecord());
        }
    }
}

CardTablePresence CardTable::Presence() const {
    CardTablePresence presence;
    presence.tableId = _options.id;
    presence.tableType = _options.tableType;
    presence.gameType = _options.gameType;
    presence.variantId = _options.variant.id;
    presence.train = _options.train;
    for (const Seat& s : _seats) {
        if (s.taken && !s.npc) {
            presence.seated.push_back(s.person.accountId);
        }
    }
    for (const TablePerson& p : _spectators) {
        presence.watchers.push_back(p.accountId);
    }
    return presence;
}

bool CardTable::Sit(const TablePerson& person) {
    // A bot gives way only when no usable seat is free. If none can give way either, nothing has
    // been changed when false is returned.
    if (FreeSeat() < 0 && BotSeatToGive() >= 0) {
        RemoveSeat(BotSeatToGive(), false);
    }
    const int32_t seat = FreeSeat();
    if (seat < 0) {
        return false;
    }
    // A spectator who sits down stops watching.
    const bool watched = IsSpectator(person.accountId);
    std::erase_if(_spectators,
                  [&](const TablePerson& p) { return p.accountId == person.accountId; });
    Seat& s = _seats[seat];
    s = Seat{};
    s.taken = true;
    s.person = person;
    // Whoever sits down during a game holds no cards and watches; StartGame clears the flag when
    // it deals the seat in.
    s.watching = _running;
    // The newcomer is passed over here because SendJoined tells it of its own seat, with the
    // "myself" mark set. The others get the same record without it.
    for (int32_t other : Audience()) {
        if (other != person.userId) {
            _host.SendTo(other, "t.3", PlayerRecord(seat, false));
        }
    }
    SendJoined(person.userId, seat, false);
    if (watched) {
        SendAll("t.25", SpectatorRecord(person.accountId));
    }
    // Runs after SendJoined so that the first person at the table hears of the key once: _key is
    // still -1 while SendJoined runs, and the t.8 sent from here reaches the newcomer along with
    // the others.
    UpdateKey();
    AfterSeatsChanged();
    return true;
}

void CardTable::Watch(const TablePerson& person) {
    // Drops an earlier entry of the same account first, so that watching again over a new
    // connection replaces the old one and the account is counted once.
    std::erase_if(_spectators,
                  [&](const TablePerson& p) { return p.accountId == person.accountId; });
    _spectators.push_back(person);
    SendJoined(person.userId, -1, true);
    SendAll("t.24", SpectatorRecord(person.accountId));
}

void CardTable::StopWatching(const std::string& accountId) {
    auto it = std::find_if(_spectators.begin(), _spectators.end(),
                           [&](const TablePerson& p) { return p.accountId == accountId; });
    if (it == _spectators.end()) {
        engine::Log::Warning("[Table] " + accountId + " does not watch table " +
                             std::to_string(Id()));
        return;
    }
    const int32_t userId = it->userId;
    _spectators.erase(it);
    const platform::ParamObject record = SpectatorRecord(accountId);
    // The person is already off the list and so outside the audience, which is why it gets its own
    // copy before the others are told.
    _host.SendTo(userId, "t.25", record);
    SendAll("t.25", record);
    _host.LeftTable(*this, accountId);
    CheckIdle();
}

// The outcome depends on where the account is. A spectator, or a seated person without cards in
// the game, leaves at once; a player in the game only marks the seat, which FinishGame then frees.
// An account found in neither place is ignored.
void CardTable::Leave(const std::string& accountId) {
    const int32_t seat = SeatOf(accountId);
    if (seat < 0) {
        auto it = std::find_if(_spectators.begin(), _spectators.end(),
                               [&](const TablePerson& p) { return p.accountId == accountId; });
        if (it != _spectators.end()) {
            const int32_t userId = it->userId;
            _spectators.erase(it);
            _host.SendTo(userId, "t.2", {});
            SendAll("t.25", SpectatorRecord(accountId));
            _host.LeftTable(*this, accountId);
            CheckIdle();
        }
        return;
    }
    if (InPlay(seat)) {
        Seat& s = _seats[seat];
        // A toggle: a second request during the same game takes the first one back. The t.14 reply
        // carries the resulting state, not the request.
        s.leaveAfter = !s.leaveAfter;
        platform::ParamObject status;
        status.PutBool("o", s.leaveAfter);
        SendSeat(seat, "t.14", status);
        return;
    }
    RemoveSeat(seat, true);
}

// The order matters. The account id is copied and t.2 is sent while the seat still holds its
// person, since SendSeat reaches only a taken, connected seat. After the seat is cleared, t.4 goes
// to those who remain and the host learns that the person left. tellLeaver is false where there is
// no one to tell, as for a bot or a lost connection.
void CardTable::RemoveSeat(int32_t seat, bool tellLeaver) {
    Seat& s = _seats[seat];
    const std::string accountId = s.person.accountId;
    const bool npc = s.npc;
    if (tellLeaver) {
        SendSeat(seat, "t.2", {});
    }
    s = Seat{};
    platform::ParamObject left;
    left.PutInt("p", seat);
    SendAll("t.4", left);
    if (!npc) {
        _host.LeftTable(*this, accountId);
    }
    UpdateKey();
    AfterSeatsChanged();
}

void CardTable::UpdateKey() {
    // The key stays with its holder while that person sits; otherwise it passes to the lowest seat
    // with a person, and bots are passed over. If the holder in seat 0 leaves a bot in 1 and a
    // person in 2, seat 2 gets it. With no person seated it becomes -1 and no message is sent.
    int32_t key = _key >= 0 && _seats[_key].taken && !_seats[_key].npc ? _key : -1;
    for (int32_t seat = 0; key < 0 && seat < SEATS; ++seat) {
        if (_seats[seat].taken && !_seats[seat].npc) {
            key = seat;
        }
    }
    if (key == _key) {
        return;
    }
    _key = key;
    if (_key >= 0) {
        platform::ParamObject record;
        record.PutInt("p", _key);
        SendAll("t.8", record);
    }
}

void CardTable::AfterSeatsChanged() {
    _host.TableChanged(*this);
    // During a game nothing is armed or cancelled here, even as seats empty. FinishGame calls this
    // method again once _running is false, and the waiting is decided then.
    if (_running) {
        return;
    }
    const int32_t seated = Seated();
    if (seated >= 2) {
        CancelTimer(_botTimer);
        // Armed once: a third or fourth arrival does not push the start back. The callback counts
        // again, because seats may have emptied by the time it runs.
        if (_startTimer == 0) {
            _startTimer = _host.Scheduler().After(_settings.autoStartMs, [this] {
                _startTimer = 0;
                if (!_running && Seated() >= 2) {
                    StartGame();
                }
            });
        }
        return;
    }
    CancelTimer(_startTimer);
    // One person alone is told to wait by t.7, which reaches only that seat as the others are
    // empty, and bots are called for. A single bot without people does not come in here and falls
    // through to the idle check.
    if (seated == 1 && PeopleSeated() == 1) {
        for (int32_t seat = 0; seat < SEATS; ++seat) {
            SendSeat(seat, "t.7", {});
        }
        ScheduleBots();
    }
    CheckIdle();
}

void CardTable::ScheduleBots() {
    // A training table gets bots even when the settings turn them off, and with no delay. A timer
    // already pending is left as it is, so repeated seat changes do not put the bots off.
    if ((!_settings.bots && !_options.train) || _botTimer != 0) {
        return;
    }
    _botTimer = _host.Scheduler().After(_options.train ? 0 : _settings.botJoinMs, [this] {
        _botTimer = 0;
        // The table is looked at again when the timer fires: a game may have begun, or a second
        // person may have sat down, and then no bots are added.
        if (!_running && PeopleSeated() == 1 && Seated() == 1) {
            AddBots();
        }
    });
}

void CardTable::AddBots() {
    for (int32_t seat = FreeSeat(); seat >= 0; seat = FreeSeat()) {
        Seat& s = _seats[seat];
        s = Seat{};
        s.taken = true;
        s.npc = true;
        // The names go round in order, so the seventh bot has the first one's name again. The
        // account id tells them apart: _botsMade has already been raised when the id is built, so
        // the first bot of table 12 is "bot-12-1".
        const size_t nameIndex = static_cast<size_t>(_botsMade++) % std::size(BOT_NAMES);
        s.person.name = BOT_NAMES[nameIndex];
        s.person.accountId = "bot-" + std::to_string(Id()) + "-" + std::to_string(_botsMade);
        // Bots get chips in proportion to the stakes. With a limit of 5,000 and a bet of 1,000 the
        // base is max(5,000, 20,000) = 20,000; a draw of 0 gives 10 times that, 200,000, and a
        // draw of 40 gives 50 times, 1,000,000.
        const int64_t base = std::max<int64_t>(_options.variant.limit, _options.bet * 20);
        s.person.chips = base * static_cast<int64_t>(10 + _host.RandomBelow(41));
        SendAll("t.3", PlayerRecord(seat, false));
    }
    AfterSeatsChanged();
}

// With _keepBots set, the bots neither give up a seat to a newcomer nor leave after a game without
// people, so such a table plays on by itself.
void CardTable::FillWithBots() {
    _keepBots = true;
    AddBots();
}

// Bots do not keep a table in use; only a running game, a seated person or a spectator does. The
// host can be told more than once in a row, as FinishGame checks again after AfterSeatsChanged.
// The table must also outlive the call, since Advance still reads _running on the way out of
// FinishGame.
void CardTable::CheckIdle() {
    if (_running || PeopleSeated() > 0 || !_spectators.empty()) {
        return;
    }
    _host.TableIdle(*this);
}

void CardTable::SendWatching() {
    platform::ParamObject watching;
    std::vector<bool> flags;
    for (const Seat& s : _seats) {
        flags.push_back(s.taken && s.watching);
    }
    watching.PutBoolArray("w", std::move(flags));
    SendAll("t.13", watching);
}

void CardTable::Start(const std::string& accountId) {
    const int32_t seat = SeatOf(accountId);
    if (seat < 0 || seat != _key) {
        engine::Log::Warning("[Table] start from " + accountId + ", not the key player, ignored");
        return;
    }
    if (_running || Seated() < 2) {
        engine::Log::Info("[Table] start at table " + std::to_string(Id()) + " not possible now");
        return;
    }
    CancelTimer(_startTimer);
    StartGame();
}

void CardTable::Return(const TablePerson& person) {
    const int32_t seat = SeatOf(person.accountId);
    if (seat < 0) {
        return;
    }
    Seat& s = _seats[seat];
    // The seat takes the new connection's id, which is how Disconnected later recognises a late
    // report about the old one. Clearing dropped keeps FinishGame from freeing the seat, and
    // SendJoined brings the client up to date.
    s.person.userId = person.userId;
    s.dropped = false;
    SendJoined(person.userId, seat, false);
}

void CardTable::Disconnected(const std::string& accountId, int32_t userId) {
    const int32_t seat = SeatOf(accountId);
    // Example: the player sat as user 7 and is back as user 9. When the loss of 7 is reported only
    // now, 7 differs from 9 and the seat is left alone.
    if (seat >= 0 && _seats[seat].person.userId != userId) {
        return;  // an older connection of a player who is back
    }
    if (seat < 0) {
        auto it = std::find_if(_spectators.begin(), _spectators.end(), [&](const TablePerson& p) {
            return p.accountId == accountId && p.userId == userId;
        });
        if (it != _spectators.end()) {
            _spectators.erase(it);
            SendAll("t.25", SpectatorRecord(accountId));
            _host.LeftTable(*this, accountId);
            CheckIdle();
        }
        return;
    }
    if (InPlay(seat)) {
        // The seat stays until the game ends; its turns time out.
        _seats[seat].person.userId = -1;
        // FinishGame frees a seat with this mark unless Return clears it first. Until then the
        // userId of -1 keeps the seat out of the audience, so messages to it are skipped.
        _seats[seat].dropped = true;
        return;
    }
    RemoveSeat(seat, false);
}

// --- the game ----------------------------------------------------------------------------

void CardTable::StartGame() {
    CancelTimer(_startTimer);
    CancelTimer(_botTimer);
    // Each taken seat is dealt in, including people who watched the last game. The count of
    // time-outs starts again from zero with the game.
    ThirteenCardGame::SeatFlags inPlay{};
    ThirteenCardGame::SeatFlags npcs{};
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        inPlay[seat] = _seats[seat].taken;
        npcs[seat] = _seats[seat].npc;
        _seats[seat].watching = false;
        _seats[seat].inactive = 0;
    }
    _played.clear();
    _chopped.clear();
    _dealt = 0;
    _game = std::make_unique<ThirteenCardGame>(
        [this](size_t bound) { return bound == 0 ? 0 : _host.RandomBelow(bound); });
    _game->InitGame(npcs);
    krvo::server::GameRules rules;
    if (!krvo::server::GameRules::ForGameType(_options.gameType, rules)) {
        // ForGameType fills the rules through its argument, so after a failure they are built anew
        // and the game runs with the default rules.
        rules = krvo::server::GameRules{};
    }
    _game->SetRules(rules);
    _game->SetNumberOfRound(_settings.roundsPerGame);
    _game->StartGame(inPlay);
    // Must be set before Advance, which takes a false _running after Emit to mean that the game
    // has ended and would stop after the first phase.
    _running = true;
    SendWatching();
    Advance();
}

// Loops over phases until something has to be waited for. A phase whose length is 0 goes straight
// on to the next, so with all lengths at 0 the game runs without step timers from one turn to the
// next. The loop ends at a player's turn, at a step timer or when FinishGame has cleared _running.
void CardTable::Advance() {
    for (;;) {
        // A play that beats a priced one on the same trick is a chop: its cards are shown
        // with the chop's result.
        const HandType* last = _game->LastTakeHandType();
        if (_game->GetNextPhase() == GamePhase::PlayerAction &&
            _game->CurrentPlayerActionType() == PlayerActionType::Take && !_game->IsNewTurn() &&
            last != nullptr && ThirteenCardGame::CalScoreCut(last) > 0) {
            // What is kept are the beaten cards, not the ones that beat them, and they are read
            // before DoStepPhase moves the game on. Several chops in one trick add up in order
            // until Emit empties the list.
            for (const std::string& name : Names(Ascending(last->GetListCards()))) {
                _chopped.push_back(name);
            }
        }
        _game->DoStepPhase();
        const GamePhase phase = _game->GetCurrentPhase();
        Emit();
        if (!_running) {
            return;  // the game ended
        }
        int64_t delay = 0;
        switch (phase) {
            case GamePhase::PlayerActive:
                // No step timer here: the game stands still until Play, BotTurn or TimeOut gives
                // an action and calls Advance again.
                ArmTurn();
                return;
            case GamePhase::GameStart:
                delay = _settings.gameStartMs;
                break;
            case GamePhase::RoundStart:
                delay = _settings.roundStartMs;
                break;
            case GamePhase::DealCard:
                delay = _settings.dealMs;
                break;
            case GamePhase::PlayerAction:
                delay = _settings.actionMs;
                break;
            case GamePhase::ShowResult:
                delay = _settings.showResultMs;
                break;
            case GamePhase::RoundEnd:
                delay = _settings.roundEndMs;
                break;
            default:
                break;
        }
        if (delay > 0) {
            _stepTimer = _host.Scheduler().After(delay, [this] {
                // Cleared before Advance, which may store a new id in the same field. Clearing it
                // afterwards would lose that id, and the new timer could no longer be cancelled.
                _stepTimer = 0;
                Advance();
            });
            return;
        }
    }
}

// Announces the phase the game has just stepped into and carries out what the table owes in it:
// opening and closing the turn, keeping the played cards, moving chips and ending the game. It
// must run exactly once per step, since running it twice for a result would settle the same scores
// again.
void CardTable::Emit() {
    ThirteenCardGame& game = *_game;
    switch (game.GetCurrentPhase()) {
        case GamePhase::GameStart:
            SendAll("g.0", {});
            break;
        case GamePhase::RoundStart:
            _played.clear();
            _dealt = 0;
            _chopped.clear();
            SendAll("g.1", {});
            break;
        case GamePhase::DealCard: {
            const std::vector<int32_t> inPlay = game.GetAvailablePlayers();
            // Each user gets a message of its own, because the cards in it are those of that
            // user's seat. Spectators and seats that only watch receive the same message with an
            // empty list.
            for (int32_t user : Audience()) {
                const int32_t seat = SeatOfUser(user);
                platform::ParamObject deal;
                deal.PutInt("p", game.DealPlayerId()).PutIntArray("ap", inPlay);
                std::vector<std::string> cards;
                if (seat >= 0 && InPlay(seat)) {
                    cards = Names(game.GetHandByPlayerId(seat)->GetOriginalHandCards());
                }
                deal.PutUtfStringArray("c", std::move(cards));
                _host.SendTo(user, "g.2", deal);
            }
            // Records how many cards are out, for CardsAccountedFor to compare with: two hands of
            // 13 give 26.
            _dealt = 0;
            for (int32_t seat : inPlay) {
                _dealt += game.GetHandByPlayerId(seat)->GetHandCards().size();
            }
            break;
        }
        case GamePhase::PlayerActive:
            // From here on Play accepts an action from the active seat; the flag falls again as
            // soon as one has been taken.
            _turnOpen = true;
            SendAll("g.3", TurnRecord());
            break;
        case GamePhase::PlayerAction: {
            _turnOpen = false;
            platform::ParamObject action;
            action.PutInt("p", game.ActionPlayerId())
                .PutInt("a", static_cast<int32_t>(game.CurrentPlayerActionType()));
            if (game.CurrentPlayerActionType() == PlayerActionType::Take &&
                game.CurrentHandType() != nullptr) {
                const CardList cards = Ascending(game.CurrentHandType()->GetListCards());
                // These cards have left the hand, and this list is where CardsAccountedFor finds
                // them again.
                _played.insert(_played.end(), cards.begin(), cards.end());
                action.PutInt("th", static_cast<int32_t>(game.CurrentHandType()->Type()))
                    .PutUtfStringArray("c", Names(cards));
            }
            SendAll("g.4", action);
            // The trick is over, so beaten cards collected in it do not show up in the result of a
            // later one.
            if (game.IsNewTurn()) {
                _chopped.clear();
            }
            break;
        }
        case GamePhase::ShowResult: {
            // The phase may bring several score records. Each is settled by itself, in order, so a
            // later one is limited by the chips the earlier ones left. "chc" is the sum for each
            // seat after tax, and "c" the chips once all records are settled.
            std::array<int64_t, SEATS> total{};
            for (const auto& record : game.GetPlayerScore()) {
                const auto applied = Settle(record);
                for (int32_t seat = 0; seat < SEATS; ++seat) {
                    total[seat] += applied[seat];
                }
            }
            platform::ParamObject result;
            result.PutLongArray("c", Chips())
                .PutLongArray("chc", std::vector<int64_t>(total.begin(), total.end()))
                .PutUtfStringArray("cards", _chopped);
            SendAll("g.8", result);
            _chopped.clear();
            break;
        }
        case GamePhase::RoundEnd: {
            // Works like ShowResult, but also sends the change of each record separately as "cc".
            // The hands are laid open to everybody here, with the cards still held at the end of
            // the round.
            platform::ParamArray history;
            std::array<int64_t, SEATS> total{};
            for (const auto& record : game.GetPlayerScore()) {
                const auto applied = Settle(record);
                for (int32_t seat = 0; seat < SEATS; ++seat) {
                    total[seat] += applied[seat];
                }
                history.AddLongArray(std::vector<int64_t>(applied.begin(), applied.end()));
            }
            platform::ParamArray hands;
            for (int32_t seat : game.GetAvailablePlayers()) {
                platform::ParamObject hand;
                hand.PutInt("p", seat)
                    .PutUtfStringArray("c", Names(game.GetHandByPlayerId(seat)->GetHandCards()))
                    .PutUtfStringArray("dc", Names(game.GetSpecialCards(seat)));
                hands.AddParamObject(std::move(hand));
            }
            platform::ParamObject end;
            end.PutParamArray("cc", std::move(history))
                .PutLongArray("c", Chips())
                .PutLongArray("chc", std::vector<int64_t>(total.begin(), total.end()))
                .PutIntArray("r", ResultInts(game))
                .PutParamArray("o", std::move(hands));
            SendAll("g.5", end);
            // Comes after g.5 so that players about to be sent away still get the round's result;
            // their seats are freed in this call.
            RoundEnded();
            if (game.GetNextPhase() == GamePhase::RoundStart) {
                SendAll("g.12", {});
            }
            break;
        }
        case GamePhase::GameEnd:
            FinishGame();
            break;
        default:
            break;
    }
}

// A bot acts after its thinking time and a person is timed out after turnMs. A person who dropped
// out is no bot, so the table waits the full time on each of that seat's turns.
void CardTable::ArmTurn() {
    CancelTimer(_turnTimer);
    const int32_t seat = _game->ActivePlayerId();
    if (_seats[seat].npc) {
        _turnTimer = _host.Scheduler().After(_settings.botThinkMs, [this] {
            _turnTimer = 0;
            BotTurn();
        });
        return;
    }
    _turnTimer = _host.Scheduler().After(_settings.turnMs, [this] {
        _turnTimer = 0;
        TimeOut();
    });
}

void CardTable::BotTurn() {
    const int32_t seat = _game->ActivePlayerId();
    const auto* hand = _game->GetHandByPlayerId(seat);
    std::shared_ptr<HandType> play = krvo::server::ThirteenCardAI::NextStep(*hand, *_game);
    // No play from the AI means a pass. If the game refuses the choice, Resolve makes the plain
    // move, so a bot cannot hold up the table.
    const auto action = play != nullptr ? PlayerActionType::Take : PlayerActionType::Pass;
    if (!_game->TakeAction(static_cast<int32_t>(action), seat, play, false)) {
        engine::Log::Warning("[Table] the bot's play was refused; it is resolved as a time-out");
        Resolve();
        return;
    }
    _turnOpen = false;
    Advance();
}

// Counts turns left unused; Play sets the count back to 0. With a limit of 3 the third in a row
// marks the seat, but the player goes only in RoundEnded, as the seat is needed until the round is
// over. Resolve then makes the move for this turn.
void CardTable::TimeOut() {
    const int32_t seat = _game->ActivePlayerId();
    Seat& s = _seats[seat];
    ++s.inactive;
    platform::ParamObject warning;
    warning.PutInt("inactive", s.inactive);
    SendSeat(seat, "t.23", warning);
    if (s.inactive >= _settings.inactiveLimit) {
        s.sendAway = true;
    }
    Resolve();
}

void CardTable::Resolve() {
    CancelTimer(_turnTimer);
    const int32_t seat = _game->ActivePlayerId();
    const auto* hand = _game->GetHandByPlayerId(seat);
    bool accepted = false;
    // A seat that leads, or still has the three of spades to deal with, cannot simply pass, so a
    // single card is played: the required one if there is one, otherwise the one the hand offers.
    // In any other case the seat passes.
    if (_game->IsNewTurn() || _game->HasThreeSpade()) {
        std::shared_ptr<HandType> lead;
        if (const Card* required = _game->RequiredCard()) {
            lead = std::make_shared<HandType>(HandCardType::Single, CardList{required});
        } else {
            lead = hand->GetSingleCard();
        }
        accepted =
            lead != nullptr &&
            _game->TakeAction(static_cast<int32_t>(PlayerActionType::Take), seat, lead, false);
    } else {
        accepted =
            _game->TakeAction(static_cast<int32_t>(PlayerActionType::Pass), seat, nullptr, false);
    }
    if (!accepted) {
        // Cannot happen with a dealt hand; the seat passes so the game goes on.
        engine::Log::Error("[Table] no action could be made for seat " + std::to_string(seat));
        _game->TakeAction(static_cast<int32_t>(PlayerActionType::Pass), seat, nullptr, true);
    }
    _turnOpen = false;
    Advance();
}

// Two kinds of wrong message are told apart. One from an account not in play, or off turn, is
// logged and changes nothing. One from the active seat that is malformed or against the rules uses
// up the turn: Resolve makes the move in its place.
void CardTable::Play(const std::string& accountId, const platform::ParamObject& params) {
    const int32_t seat = SeatOf(accountId);
    if (seat < 0 || !InPlay(seat)) {
        engine::Log::Warning("[Table] a play from " + accountId + ", not in play at table " +
                             std::to_string(Id()) + ", ignored");
        return;
    }
    if (!_turnOpen || _game->GetCurrentPhase() != GamePhase::PlayerActive ||
        _game->ActivePlayerId() != seat) {
        engine::Log::Warning("[Table] a play off turn from seat " + std::to_string(seat) +
                             ", ignored");
        return;
    }
    const int32_t* claimedSeat = params.Find<int32_t>("p");
    const int32_t* action = params.Find<int32_t>("a");
    std::shared_ptr<HandType> play;
    // The message must name the sender's own seat, and its action may only be 0 or 1; with 1 the
    // cards are read as well, with 0 no play is built and none is looked for.
    bool valid = claimedSeat != nullptr && *claimedSeat == seat && action != nullptr &&
                 (*action == 0 || *action == 1);
    if (valid && *action == 1) {
        const int32_t* kind = params.Find<int32_t>("th");
        const auto* names = params.Find<std::vector<std::string>>("c");
        // The range is checked before the number is cast to HandCardType below, and the count is
        // held to the size of a full hand before any card is looked up.
        valid = kind != nullptr && *kind >= static_cast<int32_t>(HandCardType::Single) &&
                *kind <= static_cast<int32_t>(HandCardType::CombStraight) && names != nullptr &&
                !names->empty() && names->size() <= ThirteenCardGame::NUMBER_OF_CARD;
        CardList cards;
        const auto* hand = _game->GetHandByPlayerId(seat);
        // The test of valid comes first in the condition, so a missing list is not read, and the
        // loop stops at the first bad name.
        for (size_t i = 0; valid && i < names->size(); ++i) {
            const Card* card = krvo::CardHelper::FindCard(hand->GetHandCards(), (*names)[i]);
            // Cards are searched for in the seat's own hand, so naming one it does not hold fails.
            // Naming one twice fails too: the second time it is found in the hand again, but is
            // already among the chosen cards.
            valid = card != nullptr && !krvo::CardHelper::HasCard(cards, *card);
            if (valid) {
                cards.push_back(card);
            }
        }
        if (valid) {
            play = std::make_shared<HandType>(static_cast<HandCardType>(*kind),
                                              Ascending(std::move(cards)));
        }
    }
    if (valid && !_game->TakeAction(*action, seat, play, false)) {
        valid = false;
    }
    // Reset even for a refused play, because the count is about absent players and this one
    // answered.
    _seats[seat].inactive = 0;
    if (!valid) {
        engine::Log::Info("[Table] refused a play of seat " + std::to_string(seat) + ": " +
                          params.ToString());
        Resolve();
        return;
    }
    // Otherwise the running turn timer could fire during the phases that follow and count a
    // time-out against a player who had acted.
    CancelTimer(_turnTimer);
    _turnOpen = false;
    Advance();
}

// Turns one score record into chips and returns the change of each seat. With a bet of 100 and
// scores 3, -1 and -2, the losers owe 100 and 200. If the second has only 150, 250 is taken in
// all; at a tax of 0.05 the winner loses 12 of it (12.5 cut down) and gets 238. At a training
// table all changes are 0.
std::array<int64_t, CardTable::SEATS> CardTable::Settle(
    const ThirteenCardGame::ScoreRecord& record) {
    std::array<int64_t, SEATS> applied{};
    if (_options.train) {
        return applied;
    }
    TableBackend* backend = _host.Backend();
    // Debits first: what is really taken decides what the winners get.
    int64_t taken = 0;
    float claims = 0;
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        Seat& s = _seats[seat];
        if (!s.taken) {
            continue;
        }
        const float score = record[seat];
        if (score > 0) {
            claims += score;
            continue;
        }
        int64_t debit =
            std::llround(static_cast<double>(-score) * static_cast<double>(_options.bet));
        // A loser pays at most the chips at the seat, so the seat does not go below zero; a
        // balance already negative counts as 0.
        debit = std::min(debit, std::max<int64_t>(s.person.chips, 0));
        if (debit <= 0) {
            continue;
        }
        if (s.npc || backend == nullptr) {
            s.person.chips -= debit;
            applied[seat] = -debit;
        } else {
            const auto result = SettlePerson(seat, -debit);
            // A debit the ledger refused adds nothing to what was taken, so the winners share less
            // and are not paid from money nobody gave.
            if (!result.has_value()) {
                continue;
            }
            applied[seat] = *result;
        }
        // applied is negative for a loser, so this raises taken by the amount actually paid.
        taken -= applied[seat];
    }
    if (claims <= 0) {
        // No one to pay: nothing is taken.
        return applied;
    }
    int64_t shared = 0;
    int32_t first = -1;
    std::array<int64_t, SEATS> gains{};
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (_seats[seat].taken && record[seat] > 0) {
            // Winners share in proportion to their scores, cut down to whole chips. Of 100 taken
            // with scores 1 and 2 they get 33 and 66; the missing 1 goes to the winner in the
            // lowest seat below, so the gains add up to exactly what was taken.
            gains[seat] = static_cast<int64_t>(static_cast<double>(taken) * record[seat] / claims);
            shared += gains[seat];
            first = first < 0 ? seat : first;
        }
    }
    if (first >= 0) {
        gains[first] += taken - shared;
    }
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (gains[seat] <= 0) {
            continue;
        }
        Seat& s = _seats[seat];
        // Cut down to whole chips in the winner's favour. The tax is held back from the gain and
        // no seat receives it.
        const auto tax =
            static_cast<int64_t>(static_cast<double>(gains[seat]) * _options.variant.tax);
        const int64_t credit = gains[seat] - tax;
        if (s.npc || backend == nullptr) {
            s.person.chips += credit;
            applied[seat] = credit;
        } else {
            applied[seat] = SettlePerson(seat, credit).value_or(0);
        }
    }
    // The bots' side goes to the house.
    if (backend != nullptr) {
        // A bot has no ledger account and its chips exist only at the seat, so its change is
        // booked to the house with the same sign: a bot that loses 200 costs the house 200.
        // Without this the people's entries would have no other side.
        for (int32_t seat = 0; seat < SEATS; ++seat) {
            if (_seats[seat].npc && applied[seat] != 0) {
                backend->Settle({TableBackend::HOUSE_ACCOUNT, _host.NewTransactionId(), "table_bot",
                                 applied[seat], "table " + std::to_string(Id())});
            }
        }
    }
    return applied;
}

// The person's change goes to the ledger and is applied there; the person hears of the entry
// (a.10), which a client may forward: the ledger applies it only once.
std::optional<int64_t> CardTable::SettlePerson(int32_t seat, int64_t change) {
    Seat& s = _seats[seat];
    ChipEntry entry{s.person.accountId, _host.NewTransactionId(), TableBackend::ROUND_ENTRY, change,
                    "table " + std::to_string(Id())};
    // Needs a backend; Settle calls this method only when there is one. On refusal the seat's
    // chips stay as they were and the caller gets nothing.
    const auto result = _host.Backend()->Settle(entry);
    if (!result.has_value()) {
        engine::Log::Error("[Table] the ledger refused " + entry.transactionId + " for " +
                           entry.accountId);
        return std::nullopt;
    }
    // The balance is taken over from the ledger, not worked out here, so the seat follows the
    // account. The change returned is the ledger's figure too, and that is what Settle adds up.
    s.person.chips = result->balance;
    platform::ParamObject transaction;
    transaction.PutUtfString("transactionId", entry.transactionId)
        .PutUtfString("type", entry.type)
        .PutLong("change", result->change)
        .PutUtfString("log", entry.log);
    SendSeat(seat, "a.10", transaction);
    return result->change;
}

// One number for every seat, 0 for an empty one, so that the index is the seat number for the
// receiver.
std::vector<int64_t> CardTable::Chips() const {
    std::vector<int64_t> chips;
    for (const Seat& s : _seats) {
        chips.push_back(s.taken ? s.person.chips : 0);
    }
    return chips;
}

void CardTable::RoundEnded() {
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        if (!_seats[seat].taken || !_seats[seat].sendAway) {
            continue;
        }
        platform::ParamObject error;
        error.PutInt("t", 4);
        // Sent while the seat is still connected. The player is then taken out of the game before
        // the seat is freed, so the game is not left with a player whose seat is empty.
        SendSeat(seat, "t.10", error);
        _game->RemovePlayer(seat);
        RemoveSeat(seat, true);
    }
}

// Runs inside Emit, called from Advance, when the game reaches its end. Results and experience go
// first, while the players still have their seats; then the seats due are freed, and only at the
// very end may the next start be armed.
void CardTable::FinishGame() {
    CancelTimer(_turnTimer);
    CancelTimer(_stepTimer);
    TableBackend* backend = _host.Backend();
    const auto& results = _game->GetPlayerResults();
    for (int32_t seat : _game->GetAvailablePlayers()) {
        Seat& s = _seats[seat];
        // Bots and training games bring no end messages and no experience.
        if (!s.taken || s.npc || _options.train) {
            continue;
        }
        const bool won = results[seat] == ResultType::Win || results[seat] == ResultType::WhiteWin;
        platform::ParamObject account;
        account.PutUtfString("accountId", s.person.accountId);
        SendSeat(seat, "a.3", account);
        if (won) {
            SendSeat(seat, "a.4", account);
        }
        platform::ParamObject end;
        end.PutUtfString("accountId", s.person.accountId)
            .PutBool("isWin", won)
            .PutInt("variantId", _options.variant.id);
        SendSeat(seat, "a.5", end);
        if (backend != nullptr) {
            backend->AddExperience(s.person.accountId, won ? _options.variant.experienceWin
                                                           : _options.variant.experienceLose);
        }
    }
    SendAll("g.9", {});
    ++_gamesPlayed;
    _turnOpen = false;
    // Seats change while the game still counts as running, so that the table's state is
    // looked at once, below.
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        Seat& s = _seats[seat];
        if (s.taken && !s.npc && (s.dropped || s.leaveAfter)) {
            // A person who dropped out has no connection to tell, while one who asked to leave
            // gets t.2.
            RemoveSeat(seat, !s.dropped);
        }
    }
    // Whoever watched takes part from the next game.
    bool watched = false;
    for (Seat& s : _seats) {
        watched = watched || (s.taken && s.watching);
        s.watching = false;
    }
    if (watched) {
        SendWatching();
    }
    // Bots stay only to keep a lone person company.
    if (PeopleSeated() == 0 && !_keepBots) {
        for (int32_t seat = 0; seat < SEATS; ++seat) {
            if (_seats[seat].taken) {
                RemoveSeat(seat, false);
            }
        }
    }
    // Must come before AfterSeatsChanged, which returns early during a game; with the flag still
    // set no next game would be armed.
    _running = false;
    AfterSeatsChanged();
    // Not covered by the call above: with two or more kept bots and no people, AfterSeatsChanged
    // arms the next start and returns before its own idle check.
    CheckIdle();
}

// A check for the table's bookkeeping: hands and played cards together must be exactly the cards
// dealt, none of them twice. With 26 dealt, hands of 10 and 13 plus 3 played cards give 26 and
// pass. Without a game there is nothing to count and the answer is true.
bool CardTable::CardsAccountedFor() const {
    if (_game == nullptr) {
        return true;
    }
    const CardList& deck = krvo::CardStorage::Instance().Desk();
    std::vector<int32_t> seen(deck.size(), 0);
    size_t total = 0;
    auto count = [&](const CardList& cards) {
        for (const Card* card : cards) {
            // Compares pointers, not values: a card counts only if it is the deck's own object,
            // and one from elsewhere makes the whole check fail.
            auto it = std::find(deck.begin(), deck.end(), card);
            if (it == deck.end()) {
                return false;
            }
            ++seen[static_cast<size_t>(it - deck.begin())];
            ++total;
        }
        return true;
    };
    for (int32_t seat = 0; seat < SEATS; ++seat) {
        const auto* hand = _game->GetHandByPlayerId(seat);
        if (hand != nullptr && !count(hand->GetHandCards())) {
            return false;
        }
    }
    if (!count(_played)) {
        return false;
    }
    // Each card once, in a hand or on the table; the rest were not dealt (fewer seats).
    return std::all_of(seen.begin(), seen.end(), [](int32_t n) { return n <= 1; }) &&
           total == _dealt;
}

}  // namespace devserver
