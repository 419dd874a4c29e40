/*
 * Holds the card table's state for four seats and turns server commands into state changes
 * followed by events. OnReponseExtension parses a command, drops it when invalid, and hands it to
 * a handler that updates the fields before raising its event, so listeners read current state. Own
 * plays take another path: TakeAction sends the play and applies it at once as an echo, which
 * HandlePlay later confirms or undoes when the server's play arrives. The last taker, hand type
 * and cards are shared by all these paths and feed the check of the next hand.
 */
#include "table/GameManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "table/TableManager.h"

namespace krvo {

namespace {

// Only logs; the caller returns right after, so a dropped message changes no state.
void Dropped(int32_t cmd, const platform::ParamObject& params) {
    engine::Log::Warning("[Game] dropped g." + std::to_string(cmd) +
                         " with an impossible seat, result or card: " + params.ToString());
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

// Headless, the log is where a run's deals, turns and plays show.
void LogCommand(const std::string& text) {
    engine::Log::Info("[Game] " + text);
}

}  // namespace

GameManager& GameManager::Instance() {
    static engine::RunLocal<GameManager> instance;
    return instance.Get();
}

GameManager::GameManager() {
    // The seat objects are made once here. Resets and joins below refill them in place, so
    // pointers from Players stay good across rounds and tables.
    for (int32_t seat = 0; seat < NUMBER_MAX_PLAYER; ++seat) {
        _players[static_cast<size_t>(seat)] = std::make_unique<PlayerInfo>(seat);
    }
}

std::array<PlayerInfo*, GameManager::NUMBER_MAX_PLAYER> GameManager::Players() const {
    return {_players[0].get(), _players[1].get(), _players[2].get(), _players[3].get()};
}

PlayerInfo& GameManager::Player(int32_t seat) const {
    // at() throws std::out_of_range for a seat outside the table, and a negative seat becomes a
    // huge index and throws too. Test with IsSeat first when the number is not known to be good.
    return *_players.at(static_cast<size_t>(seat));
}

// Null while no own seat is known, which is the state after a reset (-1).
PlayerInfo* GameManager::MyPlayer() const {
    return IsSeat(_myPlayerId) ? _players[static_cast<size_t>(_myPlayerId)].get() : nullptr;
}

int32_t GameManager::NumberPlayer() const {
    return static_cast<int32_t>(
        std::count_if(_players.begin(), _players.end(), [](const auto& p) { return p->HasData; }));
}

void GameManager::ResetData() {
    BaseMananger::ResetData();
    for (const auto& player : _players) {
        player->ResetData();
    }
    _isNewTurn = false;
    _myTurn = false;
    _canAction = false;
    _actionSent = false;
    _myPlayerId = -1;
    // A pending echo belongs to the table being left; kept, it would be compared with the first
    // play at the next one.
    _instantlyActionMessage.reset();
}

void GameManager::OnReponseExtension(int32_t cmd, const platform::ParamObject& params) {
    // Outside the InTable stage every command is ignored, valid or not, and nothing is logged.
    if (TableManager::Instance().Stage != TableStage::InTable) {
        return;
    }
    switch (static_cast<GameCommand>(cmd)) {
        case GameCommand::GAME_START:
            OnGameStart();
            return;
        case GameCommand::ROUND_START:
            ++NumberGames;
            // -1 means nobody has played in this round yet. HandleTurn reads it as a new turn, so
            // it must be set before the round's first turn arrives.
            _lastTakeActionPlayerId = -1;
            OnRoundStart(RoundStartMessage(params));
            return;
        case GameCommand::DEAL_CARD: {
            const DealCardMessage message(params);
            // Each checked message is validated before its handler runs, as the handlers use its
            // seats and results without further tests.
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            LogCommand("g.2 deal from seat " + std::to_string(message.DealPlayerId) + ", cards [" +
                       Joined(message.Cards) + "]");
            OnDealCard(message);
            return;
        }
        case GameCommand::PLAYER_ACTIVE: {
            const PlayerActiveMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            LogCommand("g.3 turn of seat " + std::to_string(message.ActivePlayer) +
                       (message.IsNewTurn ? ", a new turn" : ""));
            HandleTurn(message);
            return;
        }
        case GameCommand::PLAYER_ACTION: {
            const PlayerActionMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            LogCommand(
                "g.4 seat " + std::to_string(message.ActionPlayerId) +
                (message.IsTake()
                     ? " plays [" + Joined(message.Cards.value_or(std::vector<std::string>{})) + "]"
                     : " passes"));
            HandlePlay(message);
            return;
        }
        case GameCommand::ROUND_END: {
            const RoundEndMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            LogCommand("g.5 round end");
            HandleRoundEnd(message);
            return;
        }
        case GameCommand::SHOW_RESULT_CHIP: {
            const ShowResultChipMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            HandleShowResult(message);
            return;
        }
        case GameCommand::GAME_END:
            LogCommand("g.9 game end");
            OnGameEnd();
            return;
        case GameCommand::SNAPSHOT: {
            const SnapshotMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            LogCommand("g.11 snapshot: turn of seat " + std::to_string(message.ActivePlayer) +
                       ", last play [" + Joined(message.LastHandCard) + "], cards [" +
                       Joined(message.Cards) + "]");
            HandleSnapshot(message);
            return;
        }
        case GameCommand::WAITING_NEXT_ROUND:
            OnWaitingNextRound();
            return;
        default:
            return;
    }
}

void GameManager::HandleTurn(const PlayerActiveMessage& message) {
    _canAction = true;
    // Opens for whichever seat is active; _myTurn tells whether that seat is ours. HandlePlay
    // closes it again as soon as a play arrives.
    _actionSent = false;
    _myTurn = _myPlayerId == message.ActivePlayer;
    // A turn is new if the server says so, if nobody has played yet, or if it comes back to the
    // last taker. When seat 2 plays and the others pass, the turn returns to seat 2, which then
    // leads freely.
    _isNewTurn = message.IsNewTurn || message.ActivePlayer == _lastTakeActionPlayerId ||
                 _lastTakeActionPlayerId == -1;
    _hasThreeSpade = message.HasThreeSpade;
    _smallestCard = message.SmallestCard;
    SetResults(message.Results);
    OnPlayerActive(message);
}

// Without a pending echo the play is simply applied and announced. With one, a matching own play
// only confirms it; anything else first puts back the state from before the echo and then applies
// the server's play.
void GameManager::HandlePlay(const PlayerActionMessage& play) {
    _canAction = false;
    if (_instantlyActionMessage) {
        const bool mine = !TableManager::Instance().IsSpectator && IsSeat(_myPlayerId) &&
                          play.ActionPlayerId == _myPlayerId;
        // TakeAction has already stored this play and raised OnPlayerAction, so a match returns
        // early; going on would announce it twice.
        if (mine && EqualActionMessage(play, *_instantlyActionMessage)) {
            _instantlyActionMessage.reset();
            OnConfirmPlayerAction(play);
            return;
        }
        // The server did not take the echo: the table is as it was before it.
        RestoreLastPlay();
        if (mine) {
            // Moved out and cleared before the event, so a listener that acts on it no longer
            // finds the echo pending.
            const PlayerActionMessage echo = std::move(*_instantlyActionMessage);
            _instantlyActionMessage.reset();
            OnBackPlayerAction(echo);
        }
    }
    // Runs after any restore, so the server's play is what remains as the last hand.
    SetLastHand(play);
    OnPlayerAction(play);
    _instantlyActionMessage.reset();
}

void GameManager::HandleRoundEnd(const RoundEndMessage& message) {
    // A white win can end a round before any card is played. Its seat then counts as the last
    // taker: with WhiteWin at index 1 of the results, the taker becomes seat 1.
    if (_lastTakeActionPlayerId == -1) {
        auto white =
            std::find(message.Results.begin(), message.Results.end(), ResultType::WhiteWin);
        if (white != message.Results.end()) {
            _lastTakeActionPlayerId = static_cast<int32_t>(white - message.Results.begin());
        }
    }
    // Results and chips are stored before the transfer events and OnRoundEnd, so listeners to
    // either see the final values.
    SetResults(message.Results);
    UpdateChips(message.Chips);
    // Each entry is one settlement with a change per seat, and raises its own set of transfers.
    for (const std::vector<int64_t>& changes : message.HistoryChipChanges) {
        UpdateChipChange(changes);
    }
    OnRoundEnd(message);
}

void GameManager::HandleShowResult(const ShowResultChipMessage& message) {
    UpdateChips(message.Chips);
    UpdateChipChange(message.ChipChanges);
    OnShowResult(message);
}

void GameManager::HandleSnapshot(const SnapshotMessage& message) {
    // The server's view replaces the local last play outright, so a client that comes in mid-round
    // can check hands against it.
    _hasThreeSpade = message.HasRequireThreeSpade;
    _lastHandCardType = message.LastHandCardType;
    _lastActionCards = message.LastHandCard;
    _lastTakeActionPlayerId = message.ActionPlayer;
    _myTurn = _myPlayerId == message.ActivePlayer;
    // Results are optional here; when absent, those already stored stay.
    if (message.ResultTypes) {
        SetResults(*message.ResultTypes);
    }
    OnSnapshot(message);
}

// Splits one settlement into a transfer from each loser to the first seat with a gain. For [-100,
// 300, -200, 0] the receiver is seat 1, and two events go out: seat 0 with -100 and seat 2 with
// -200. The amounts stay negative, and seats at zero raise nothing.
void GameManager::UpdateChipChange(std::span<const int64_t> changes) {
    auto winner = std::find_if(changes.begin(), changes.end(), [](int64_t c) { return c > 0; });
    // With no gain in the list there is nobody to pay, so no event is raised.
    if (winner == changes.end()) {
        return;
    }
    const auto to = static_cast<int32_t>(winner - changes.begin());
    for (size_t j = 0; j < changes.size(); ++j) {
        if (changes[j] < 0) {
            const auto from = static_cast<int32_t>(j);
            OnResultChip({from, to, changes[j], from});
        }
    }
}

void GameManager::UpdateChips(std::span<const int64_t> chips) {
    // Bounded by both lengths: a short list leaves the remaining seats unchanged, and extra
    // entries are ignored.
    for (size_t i = 0; i < chips.size() && i < _players.size(); ++i) {
        _players[i]->UpdateChip(chips[i]);
    }
}

void GameManager::SetResults(std::span<const ResultType> results) {
    for (size_t i = 0; i < results.size() && i < _players.size(); ++i) {
        _players[i]->SetResult(results[i]);
    }
}

// Undoes SetLastHand for an echo. The cards are moved out and the saved state is cleared, so it
// can be used only once per echo.
void GameManager::RestoreLastPlay() {
    _lastTakeActionPlayerId = _beforeEcho.takerId;
    _lastHandCardType = _beforeEcho.type;
    _lastActionCards = std::move(_beforeEcho.cards);
    _beforeEcho = {};
}

void GameManager::SetLastHand(const PlayerActionMessage& play) {
    // A pass leaves the last hand in place, because the next player still has to beat it.
    if (!play.IsTake()) {
        return;
    }
    _lastTakeActionPlayerId = play.ActionPlayerId;
    _lastHandCardType = play.TypeHand;
    _lastActionCards = play.Cards.value_or(std::vector<std::string>());
}

// Sends a take or a pass for the own seat, then plays it locally without waiting for the server. A
// take needs a hand that passed its check; otherwise nothing is sent and no state changes.
void GameManager::TakeAction(PlayerActionType actionType, const CertificateHandType* check) {
    if (!CanSendAction()) {
        return;
    }
    platform::ParamObject params;
    params.PutInt("p", _myPlayerId);
    if (actionType == PlayerActionType::Take) {
        if (check == nullptr || !check->IsOke()) {
            return;
        }
        params.PutInt("a", static_cast<int32_t>(PlayerActionType::Take))
            .PutInt("th", static_cast<int32_t>(check->CurrentHandCardType()))
            .PutUtfStringArray("c", check->Cards());
    } else {
        params.PutInt("a", static_cast<int32_t>(PlayerActionType::Pass));
    }
    Send(CMD_PLAYER_ACTION, params);
    _actionSent = true;
    // Built from the very parameters that were sent, so the server's copy of the same play
    // compares equal in HandlePlay.
    PlayerActionMessage echo(params);
    // Must be saved before SetLastHand overwrites these three fields, or a refused echo could not
    // be undone.
    _beforeEcho = {_lastTakeActionPlayerId, _lastHandCardType, _lastActionCards};
    SetLastHand(echo);
    _instantlyActionMessage = echo;
    OnPlayerAction(echo);
}

CertificateHandType GameManager::GetCertificateHandType() const {
    // Packs what the next hand is checked against: the last play, whether the turn is free, and
    // the smallest card, or an empty string when the server gave none.
    return {_lastHandCardType, _lastActionCards, _isNewTurn, _smallestCard.value_or("")};
}

int32_t GameManager::CountPigOnCards(std::span<const std::string> cards) {
    return static_cast<int32_t>(std::count_if(cards.begin(), cards.end(), [](const std::string& c) {
        // Counts a '2' anywhere in the name, so it relies on no other rank or suit being written
        // with that digit.
        return c.find('2') != std::string::npos;
    }));
}

bool GameManager::EqualActionMessage(const PlayerActionMessage& a, const PlayerActionMessage& b) {
    if (a.ActionPlayerId != b.ActionPlayerId || a.PlayerActionType != b.PlayerActionType) {
        return false;
    }
    // Two passes by the same seat are equal; they have no hand to compare.
    if (!a.IsTake()) {
        return true;
    }
    // Cards are compared in order, so the same cards listed differently do not match, and neither
    // does a take whose cards are absent.
    return a.TypeHand == b.TypeHand && a.Cards && b.Cards && *a.Cards == *b.Cards;
}

void GameManager::HandlerJoinGame() {
    const std::vector<bool>& available = TableManager::Instance().AvailableSeat;
    for (size_t i = 0; i < _players.size(); ++i) {
        // Seats beyond the end of the list count as not available.
        _players[i]->SetAvailable(i < available.size() && available[i]);
        _players[i]->ResetData();
    }
}

void GameManager::HandlerInitPlayer(const std::vector<PlayerJoinMessage>& records) {
    // The own seat is forgotten here and the records do not set it again; that takes a
    // HandlerPlayerJoin with Myself, or the offline set-up.
    _myPlayerId = -1;
    for (const PlayerJoinMessage& record : records) {
        Player(record.PlayerId).UpdateData(record);
    }
}

void GameManager::HandlerPlayerJoin(const PlayerJoinMessage& record) {
    // Set before UpdateData, so MyPlayer already points to this seat while its data is filled in.
    if (record.Myself) {
        _myPlayerId = record.PlayerId;
    }
    Player(record.PlayerId).UpdateData(record);
}

void GameManager::HandlerPlayerLeave(const PlayerLeaveMessage& record) {
    Player(record.PlayerId).ResetData();
}

void GameManager::HandlerChangeWatching(const PlayerWatchingMessage& record) {
    for (size_t i = 0; i < record.Watching.size() && i < _players.size(); ++i) {
        _players[i]->UpdateWatching(record.Watching[i]);
    }
}

void GameManager::HandlerSendGifrPlayer(const GiftMessage& record) {
    if (IsSeat(record.PlayerId)) {
        // The record carries the new balance, not a difference, so it replaces the old value.
        Player(record.PlayerId).Chip = record.Chip;
    }
}

// Fills all four seats with named players holding 100000 chips each and makes seat 0 the own seat.
void GameManager::InitOfflineMode(server::ServerOffline& server) {
    _serverOffline = &server;
    _offlineResponses = server.ResponseHandler.Subscribe(
        [](const std::string& /*cmd*/, const platform::ParamObject* /*params*/) {});
    const std::array<const char*, NUMBER_MAX_PLAYER> names = {"Bot Mai", "Bot Lan", "Bot Cuc",
                                                              "Bot Truc"};
    for (int32_t seat = 0; seat < NUMBER_MAX_PLAYER; ++seat) {
        PlayerJoin(seat, names[static_cast<size_t>(seat)]);
    }
    _myPlayerId = 0;
}

void GameManager::PlayerJoin(int32_t seat, const std::string& name) {
    // Unlike Player, which throws, a seat outside the table is quietly ignored here.
    if (IsSeat(seat)) {
        Player(seat).UpdateData(name, 100000);
    }
}

}  // namespace krvo
