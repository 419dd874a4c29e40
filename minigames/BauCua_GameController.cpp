/*
 * Keeps the client's state of the dice table and turns server commands into events for the rest of
 * the table. Room events fill Players, one entry per seat, while round commands pass through
 * OnRoundCommand, which sets the phase, updates the entries and then raises the matching handler.
 * Bets go the other way: TakeAction only sends a request, and the stake and balance change when
 * the server's Action message arrives. Balance pushes from the account reach MyPlayer alone.
 */
#include "minigames/BauCua_GameController.h"

#include "backend/AccountManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "table/RealtimeManager.h"

namespace krvo {

// Without a room controller this is false, so callers then take the gem side.
bool BauCua_GameController::IsChipMode() {
    const RealtimeRoomController* rooms = RealtimeRoomController::Instance();
    return rooms != nullptr &&
           rooms->roomInfo.tableType == RealtimeRoomController::BAUCUA_CHIP_TABLE_TYPE;
}

void BauCua_GameController::OnCreate() {
    BaseComponent::OnCreate();
    _instance = this;
}

void BauCua_GameController::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
        _subscriptions.Add(rooms->OnPlayerEnterHandler.Subscribe(
            [this](const RealtimeRoomController::Player& p) { OnPlayerEnter(p); }));
        _subscriptions.Add(rooms->OnPlayerLeaveHandler.Subscribe(
            [this](const RealtimeRoomController::Player& p) { OnPlayerLeave(p); }));
        _subscriptions.Add(rooms->OnInitRoomHandler.Subscribe([this] { OnInitRoom(); }));
    }
    _subscriptions.Add(RealtimeManager::OnServerParamsEventHandler.Subscribe(
        [this](const RealtimeManager::ServerParamsEvent& e) {
            // The server event is shared, so commands with another prefix are ignored here.
            if (e.Prefix == PREFIX) {
                OnRoundCommand(e.Cmd, e.Params);
            }
        }));
    AccountManager& account = AccountManager::Instance();
    _subscriptions.Add(account.ChipUpdateHandler.Subscribe(
        [this](const ChipChangeData& data) { OnChipUpdate(data); }));
    _subscriptions.Add(account.GemUpdateHandler.Subscribe(
        [this](const GemChangeData& data) { OnGemUpdate(data); }));
}

BauCua_PlayerData* BauCua_GameController::PlayerAt(int32_t playerId) const {
    // The sign is tested first because a negative id cast to size_t would become a huge index. The
    // id is used as a position in Players, which OnInitRoom fills in the order of the room's
    // seats.
    if (playerId < 0 || static_cast<size_t>(playerId) >= Players.size()) {
        return nullptr;
    }
    return Players[static_cast<size_t>(playerId)].get();
}

void BauCua_GameController::OnInitRoom() {
    RealtimeRoomController* rooms = RealtimeRoomController::Instance();
    if (rooms == nullptr) {
        return;
    }
    Players.clear();
    // MyPlayer points into an entry that the clear has just destroyed, so the two must be reset
    // together. It stays null when no seat holds this account.
    MyPlayer = nullptr;
    const std::optional<std::string>& myId = AccountManager::Instance().MyAccount.id;
    for (const RealtimeRoomController::Seat& seat : rooms->Seats) {
        // Empty seats get an entry too, so that positions in Players keep matching the seats. Each
        // entry is allocated on its own, which keeps MyPlayer valid while the vector grows.
        auto entry = std::make_unique<BauCua_PlayerData>();
        entry->playerId = seat.seatId;
        if (seat.playerData) {
            entry->SetData(*seat.playerData);
            if (myId && seat.playerData->id == *myId) {
                MyPlayer = entry.get();
            }
        }
        Players.push_back(std::move(entry));
    }
    OnPlayerInitHandler.Raise();
    rooms->SetInTable();
}

void BauCua_GameController::OnPlayerEnter(const RealtimeRoomController::Player& player) {
    BauCua_PlayerData* entry = PlayerAt(player.playerId);
    if (entry == nullptr) {
        return;
    }
    // A join without an account id takes no seat in the room, so none here either.
    if (player.id.empty()) {
        entry->RemoveData();
    } else {
        entry->SetData(player);
        const std::optional<std::string>& myId = AccountManager::Instance().MyAccount.id;
        if (myId && player.id == *myId) {
            MyPlayer = entry;
        }
    }
    OnPlayerJoinHandler.Raise(*entry);
}

void BauCua_GameController::OnPlayerLeave(const RealtimeRoomController::Player& player) {
    BauCua_PlayerData* entry = PlayerAt(player.playerId);
    if (entry == nullptr) {
        return;
    }
    // The entry is emptied but stays in Players, since removing it would shift the positions of
    // the seats after it.
    entry->RemoveData();
    OnPlayerLeaveHandler.Raise(*entry);
}

void BauCua_GameController::TakeAction(int32_t betType, const std::string& currencyType,
                                       int64_t bet) {
    // CanAction is true only between the BetTime command and the next phase command, so a tap
    // outside that window sends nothing.
    if (betType == static_cast<int32_t>(BetType::None) || !CanAction) {
        return;
    }
    RealtimeRoomController* rooms = RealtimeRoomController::Instance();
    RealtimeManager* manager = RealtimeManager::Instance();
    if (rooms == nullptr || manager == nullptr) {
        return;
    }
    platform::ParamObject params;
    params.PutInt("betType", betType)
        .PutLong("bet", bet)
        .PutUtfString("currencyType", currencyType);
    // The command name is the prefix, a dot and the number of the Action phase. The room is passed
    // as null when there is no current one.
    manager->SendOnRoom(
        std::string(PREFIX) + "." + std::to_string(static_cast<int32_t>(GamePhase::Action)), params,
        rooms->CurrentRoom ? &*rooms->CurrentRoom : nullptr);
}

void BauCua_GameController::UpdateBalance(BauCua_PlayerData& entry, const std::string& currencyType,
                                          int64_t balance) {
    // A currency other than these two leaves both balances as they were.
    if (currencyType == "CHIP") {
        entry.UpdateChip(balance);
    } else if (currencyType == "GEM") {
        entry.UpdateGem(balance);
    }
}

void BauCua_GameController::ResetBets() {
    for (const auto& entry : Players) {
        entry->ResetRound();
    }
}

void BauCua_GameController::OnRoundCommand(int32_t cmd, const platform::ParamObject& params) {
    // A bet is handled before the phase is stored because it arrives during BetTime. If it went on
    // below, the first bet of any player would clear CanAction and end betting for this client.
    if (cmd == static_cast<int32_t>(GamePhase::Action)) {
        const std::optional<ActionMessage> message = ActionMessage::Read(params, Players.size());
        if (!message) {
            return;
        }
        // The index is not tested here, so Read, which gets the player count, must let through
        // only ids within Players.
        BauCua_PlayerData& entry = *Players[static_cast<size_t>(message->playerId)];
        UpdateBalance(entry, message->currencyType, message->currency);
        entry.SetBet(message->bet);
        OnActionHandler.Raise(*message);
        return;
    }
    CurrentGamePhase = static_cast<GamePhase>(cmd);
    // Each phase command closes betting first, and only BetTime opens it again. The phase is kept
    // even when its message can't be read, in which case no event is raised.
    CanAction = false;
    switch (CurrentGamePhase) {
        case GamePhase::GameStart:
            if (const auto message = GameStartMessage::Read(params)) {
                OnGameStartHandler.Raise(*message);
            }
            return;
        case GamePhase::RoundStart:
            ResetBets();
            OnRoundStartHandler.Raise();
            return;
        case GamePhase::Shuffle:
            OnShuffleHandler.Raise();
            return;
        case GamePhase::BetTime:
            CanAction = true;
            OnBetTimeHandler.Raise();
            return;
        case GamePhase::Ready:
            OnReadyHandler.Raise();
            return;
        case GamePhase::Open:
            if (const auto message = OpenMessage::Read(params)) {
                // Entries are reset before the event, so its listeners already find them cleared.
                // An unreadable message skips both.
                ResetBets();
                OnOpenHandler.Raise(*message);
            }
            return;
        case GamePhase::ShowResult:
            if (const auto message = ShowResultMessage::Read(params, Players.size())) {
                ShowResult(*message);
            }
            return;
        case GamePhase::RoundEnd:
            OnRoundEndHandler.Raise();
            return;
        default:
            return;
    }
}

// Balances, last dice, counts and history are all updated before the two events go out, so
// listeners that read this controller see the finished round.
void BauCua_GameController::ShowResult(const ShowResultMessage& message) {
    for (const ShowResultMessage::HandResult& result : message.results) {
        UpdateBalance(*Players[static_cast<size_t>(result.playerId)], result.currencyType,
                      result.currency);
    }
    OldBetResults = message.betResults;
    const History history{engine::Clock::NowUtcMs(), message.betResults};
    for (int32_t face : message.betResults) {
        // Counts dice, not rounds: a result of 1, 1, 4 adds two to face 1 and one to face 4.
        // Trimming Histories below doesn't lower these counts. The face is used as an index, so
        // the message must hold valid faces only.
        ++CountBets[static_cast<size_t>(face)];
    }
    Histories.push_back(history);
    // The newest round is at the back, so the oldest is dropped from the front.
    while (Histories.size() > HISTORY_MAX) {
        Histories.pop_front();
    }
    OnUpdateHistoriesHandler.Raise(history);
    OnShowResultHandler.Raise(message);
}

void BauCua_GameController::OnChipUpdate(const ChipChangeData& data) {
    // Win and lose pushes are skipped because ShowResult sets the balance from the round's own
    // result. Pushes also do nothing at a gem table or before this player has a seat.
    if (data.log == LOG_WIN || data.log == LOG_LOSE || !IsChipMode() || MyPlayer == nullptr) {
        return;
    }
    // The server takes each stake from the account when it accepts it, so the pushed balance
    // is already net of the stakes out.
    MyPlayer->UpdateChip(data.chip);
}

// Mirrors OnChipUpdate for gem tables, with the same skipped logs.
void BauCua_GameController::OnGemUpdate(const GemChangeData& data) {
    if (data.log == LOG_WIN || data.log == LOG_LOSE || IsChipMode() || MyPlayer == nullptr) {
        return;
    }
    MyPlayer->UpdateGem(data.gem);
}

}  // namespace krvo
