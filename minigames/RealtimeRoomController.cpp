/*
 * Keeps the client's picture of one dice room and turns connection events into changes of it. A
 * quick join is a chain: QuickJoin stores the wanted types and searches, OnFindRoomResult joins a
 * hit or falls back to CreateNew, and CreateBauCua names the realtime room after the table the web
 * service opened. Whichever way leads in, OnRoomJoin sets IsInGame and sizes Seats, so commands
 * that name a seat are dropped until it has run. Those commands then fill and empty seats by
 * player index, and LeaveRoom ends the stay.
 */
#include "minigames/RealtimeRoomController.h"

#include <algorithm>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/TableService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/MatchExpression.h"
#include "table/AccountMessages.h"
#include "table/RealtimeManager.h"

namespace krvo {

namespace {

// A variable that is missing or not a string reads as an empty string, so callers need no null
// check.
std::string StringVariable(const platform::Room& room, const char* name) {
    const platform::ParamValue* value = room.GetVariable(name);
    const std::string* text = value ? value->Find<std::string>() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

RealtimeRoomController::Player RealtimeRoomController::Player::Read(
    const platform::ParamObject& params) {
    // The values fill the struct by position, so their order must follow the order of its fields.
    return {params.GetInt("playerId"), params.GetUtfString("id"), params.GetUtfString("name"),
            params.GetLong("chip"), params.GetLong("gem")};
}

void RealtimeRoomController::Seat::SetData(const std::optional<Player>& player) {
    // A player without an id leaves the seat as it was, including anyone already in it; only
    // Remove empties a seat.
    if (player && !player->id.empty()) {
        playerData = player;
    }
}

void RealtimeRoomController::OnInit() {
    SingletonTemplateBaseView<RealtimeRoomController>::OnInit();
    // The table service keeps this callback and may call it after the view is gone; the Ref then
    // yields an empty list.
    engine::Ref<RealtimeRoomController> self(this);
    TableService::Instance().DiceRoomPlayers = [self] {
        const RealtimeRoomController* live = self.Get();
        return live ? live->GetAllPlayerOnGame() : std::vector<std::string>{};
    };
}

void RealtimeRoomController::OnAddEvent() {
    SingletonTemplateBaseView<RealtimeRoomController>::OnAddEvent();
    _subscriptions.Add(RealtimeManager::OnServerParamsEventHandler.Subscribe(
        [this](const RealtimeManager::ServerParamsEvent& e) {
            // Other prefixes can arrive on the same event, and their command numbers would be
            // mistaken for room commands.
            if (e.Prefix == PREFIX) {
                OnRoomCommand(e.Cmd, e.Params);
            }
        }));
    _subscriptions.Add(RealtimeManager::OnRoomJoinHandler.Subscribe(
        [this](const platform::Room& room) { OnRoomJoin(room); }));
    _subscriptions.Add(RealtimeManager::OnRoomJoinErrorHandler.Subscribe(
        [this](int16_t code) { OnJoinRoomErrorHandler.Raise(code); }));
    _subscriptions.Add(RealtimeManager::OnFindRoomResultHandler.Subscribe(
        [this](const std::vector<platform::Room>& rooms) { OnFindRoomResult(rooms); }));
}

void RealtimeRoomController::QuickJoin(const std::string& wantedGameType,
                                       const std::string& wantedTableType) {
    // Listeners hear this again from JoinRoom when the search finds a room.
    OnBeginJoinRoomHandler.Raise();
    // Kept as members because the search result brings only rooms, and OnFindRoomResult needs both
    // types to create one.
    gameType = wantedGameType;
    tableType = wantedTableType;
    platform::MatchExpression expression("gameType", platform::MatchOperator::Equals,
                                         platform::ParamValue(gameType));
    expression.And("tableType", platform::MatchOperator::Equals, platform::ParamValue(tableType))
        .And(platform::MatchExpression::HAS_FREE_PLAYER_SLOTS, platform::MatchOperator::Equals,
             platform::ParamValue(true));
    if (RealtimeManager* manager = RealtimeManager::Instance()) {
        if (platform::RealtimeClient* client = manager->Client()) {
            client->FindRooms(expression, "", FIND_LIMIT);
        }
    }
}

void RealtimeRoomController::OnFindRoomResult(const std::vector<platform::Room>& rooms) {
    if (rooms.empty()) {
        CreateNew(gameType, tableType, true);
        return;
    }
    // With three rooms the pick is 0, 1 or 2, which relies on Range leaving out its upper bound.
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(rooms.size()));
    JoinRoom(rooms[static_cast<size_t>(pick)].name);
}

void RealtimeRoomController::JoinRoom(const std::string& roomName) {
    OnBeginJoinRoomHandler.Raise();
    if (IsInGame) {
        OnTableErrorHandler.Raise(TableError::None);
        return;
    }
    RealtimeManager* manager = RealtimeManager::Instance();
    platform::RealtimeClient* client = manager ? manager->Client() : nullptr;
    if (client == nullptr || client->GetRoomByName(roomName) == nullptr) {
        engine::Log::Info("[Rooms] no room named " + roomName + " to join");
        return;
    }
    client->JoinRoom(roomName);
}

void RealtimeRoomController::CreateNew(const std::string& wantedGameType,
                                       const std::string& wantedTableType, bool isPublic) {
    // Checked here as well, because an empty search result can arrive after another room has been
    // joined.
    if (IsInGame) {
        OnTableErrorHandler.Raise(TableError::None);
        return;
    }
    // Only this game type has a room to create, so a quick join for another type ends here when
    // the search finds nothing.
    if (wantedGameType != BAUCUA_GAME_TYPE) {
        return;
    }
    engine::Ref<RealtimeRoomController> self(this);
    TableService::Instance().CreateTable(
        wantedGameType, wantedTableType,
        [self, wantedTableType, isPublic](const TableService::TableData& table) {
            if (RealtimeRoomController* live = self.Get()) {
                // The table id becomes the room name; OnRoomJoin reads it back from there and
                // passes it to JoinTable.
                live->CreateBauCua(table.id, BAUCUA_GAME_TYPE, wantedTableType, isPublic);
            }
        },
        {});
}

void RealtimeRoomController::CreateBauCua(const std::string& matchId,
                                          const std::string& wantedGameType,
                                          const std::string& wantedTableType, bool isPublic) {
    platform::RoomSettings settings;
    settings.name = matchId;
    settings.isGame = true;
    settings.maxUsers = MAX_USERS;
    settings.maxSpectators = MAX_SPECTATORS;
    settings.extension = {EXTENSION_ID, EXTENSION_BAUCUA_CLASS};
    // QuickJoin searches by gameType and tableType, and OnRoomJoin reads them back, so these names
    // must stay the same in all three places.
    settings.variables = {{"tableType", platform::ParamValue(wantedTableType)},
                          {"gameType", platform::ParamValue(wantedGameType)},
                          {"isPublic", platform::ParamValue(isPublic)}};
    RealtimeManager* manager = RealtimeManager::Instance();
    platform::RealtimeClient* client = manager ? manager->Client() : nullptr;
    if (client == nullptr) {
        engine::Log::Warning("[Rooms] no realtime client to create room " + matchId);
        return;
    }
    client->CreateRoom(settings, true, client->LastJoinedRoom());
}

void RealtimeRoomController::OnRoomJoin(const platform::Room& room) {
    IsInGame = true;
    CurrentRoom = room;
    roomInfo.id = room.name;
    roomInfo.maxPlayers = room.maxUsers;
    roomInfo.gameType = StringVariable(room, "gameType");
    roomInfo.tableType = StringVariable(room, "tableType");
    // Taken from the room itself, since one joined by name may differ from what the last QuickJoin
    // wanted.
    gameType = roomInfo.gameType;
    tableType = roomInfo.tableType;
    // Replaces every seat of an earlier room. A limit of 7 gives seats 0 to 6, and a negative
    // limit gives none instead of a huge size.
    Seats.assign(static_cast<size_t>(std::max(room.maxUsers, 0)), Seat{});
    for (size_t i = 0; i < Seats.size(); ++i) {
        Seats[i].seatId = static_cast<int32_t>(i);
    }
    // Comes after the room state is complete, so that the service and the listeners below see the
    // new room.
    TableService::Instance().JoinTable(roomInfo.id, roomInfo.gameType, roomInfo.tableType);
    OnJoinedRoomHandler.Raise(roomInfo);
}

void RealtimeRoomController::LeaveRoom() {
    IsInGame = false;
    const std::optional<platform::Room> room = std::move(CurrentRoom);
    // Moving out of an optional leaves it engaged, so without the reset CurrentRoom would still
    // count as set. Both it and IsInGame are cleared before the calls below, which therefore see
    // the player as out.
    CurrentRoom.reset();
    TableService::Instance().LeaveTable();
    if (RealtimeManager* manager = RealtimeManager::Instance()) {
        if (platform::RealtimeClient* client = manager->Client(); client && room) {
            client->LeaveRoom(*room);
        }
    }
    // roomInfo is not cleared on leaving, so it still describes the room just left.
    OnLeavedRoomHandler.Raise(roomInfo);
}

void RealtimeRoomController::SetInTable() {
    Send(static_cast<int32_t>(TableCommand::InTable), {});
}

void RealtimeRoomController::Send(int32_t cmd, const platform::ParamObject& params) {
    if (RealtimeManager* manager = RealtimeManager::Instance()) {
        // SetInTable, for example, goes out as "tn.5".
        manager->SendOnRoom(std::string(PREFIX) + "." + std::to_string(cmd), params,
                            CurrentRoom ? &*CurrentRoom : nullptr);
    }
}

void RealtimeRoomController::OnRoomCommand(int32_t cmd, const platform::ParamObject& params) {
    switch (static_cast<TableCommand>(cmd)) {
        case TableCommand::RoomInit:
            RoomInit(params);
            return;
        case TableCommand::UserJoin:
            UserJoin(params);
            return;
        case TableCommand::UserLeave:
            UserLeave(params);
            return;
        case TableCommand::changeCurrency:
            ChangeCurrency(params);
            return;
        // Unknown numbers end here, and so does InTable, which this class sends but does not
        // handle when received.
        default:
            return;
    }
}

RealtimeRoomController::Seat* RealtimeRoomController::SeatOf(int32_t playerId, int32_t cmd) {
    // In a room of 7, ids -1 and 7 are both refused. The command number serves only the log line.
    // The pointer returned is into Seats, so it must not be kept past the next join.
    if (playerId < 0 || static_cast<size_t>(playerId) >= Seats.size()) {
        engine::Log::Warning("[Rooms] dropped tn." + std::to_string(cmd) + " for seat " +
                             std::to_string(playerId) + " of a room of " +
                             std::to_string(Seats.size()));
        return nullptr;
    }
    return &Seats[static_cast<size_t>(playerId)];
}

bool RealtimeRoomController::IsMe(const Player& player) {
    const std::optional<std::string>& myId = AccountManager::Instance().MyAccount.id;
    // An unset account id or an empty player id never matches, so two unknown ids do not pass as
    // the same person.
    return myId && !player.id.empty() && player.id == *myId;
}

void RealtimeRoomController::RoomInit(const platform::ParamObject& params) {
    const platform::ParamArray& seats = params.GetParamArray("seats");
    // Bad records are skipped one at a time, so the rest still get their seats. Seats are not
    // emptied first: one the message leaves out keeps its player.
    for (size_t i = 0; i < seats.Size(); ++i) {
        const platform::ParamObject* element = seats.Find<platform::ParamObject>(i);
        if (element == nullptr) {
            continue;
        }
        const Player player = Player::Read(*element);
        // Tested before the seat lookup, so a record without a player causes no log line.
        if (player.id.empty()) {
            continue;
        }
        Seat* seat = SeatOf(player.playerId, static_cast<int32_t>(TableCommand::RoomInit));
        if (seat == nullptr) {
            continue;
        }
        seat->SetData(player);
        if (IsMe(player)) {
            MyPlayer = player;
        }
    }
    // Raised once after the whole list, so listeners find all the accepted players seated.
    OnInitRoomHandler.Raise();
}

void RealtimeRoomController::UserJoin(const platform::ParamObject& params) {
    const Player player = Player::Read(params);
    Seat* seat = SeatOf(player.playerId, static_cast<int32_t>(TableCommand::UserJoin));
    if (seat == nullptr) {
        return;
    }
    if (IsMe(player)) {
        MyPlayer = player;
    }
    seat->SetData(player);
    OnPlayerEnterHandler.Raise(player);
}

void RealtimeRoomController::UserLeave(const platform::ParamObject& params) {
    Seat* seat = SeatOf(params.GetInt("playerId"), static_cast<int32_t>(TableCommand::UserLeave));
    // A repeated leave finds the seat empty and raises no second event.
    if (seat == nullptr || seat->IsEmpty()) {
        return;
    }
    // Copied because Remove destroys the stored player. The seat is already empty when listeners
    // run, so a count they take leaves this player out.
    const Player left = *seat->playerData;
    seat->Remove();
    OnPlayerLeaveHandler.Raise(left);
}

void RealtimeRoomController::ChangeCurrency(const platform::ParamObject& params) {
    // Transaction takes a list, so the single message is wrapped in one. The chip and gem amounts
    // held in Seats are not changed here.
    AccountManager::Instance().Transaction(
        std::vector<AccountManager::TransactionMessage>{ReadTransactionMessage(params)});
}

std::optional<RealtimeRoomController::Player> RealtimeRoomController::FindPlayerByUserId(
    const std::string& userId) const {
    for (const Seat& seat : Seats) {
        if (seat.playerData && seat.playerData->id == userId) {
            // Returns a copy, which stays valid when the seat is emptied or reassigned.
            return seat.playerData;
        }
    }
    return std::nullopt;
}

std::vector<std::string> RealtimeRoomController::GetAllPlayerOnGame() const {
    std::vector<std::string> players;
    // Empty seats are skipped, so a position in the result is not a seat number: with seats 0 and
    // 3 taken, the second entry belongs to seat 3.
    for (const Seat& seat : Seats) {
        if (seat.playerData) {
            players.push_back(seat.playerData->id);
        }
    }
    return players;
}

int32_t RealtimeRoomController::NumberPlayerRooms() const {
    // Counts the occupied seats, not the room's capacity; it is 0 before the first join.
    return static_cast<int32_t>(GetAllPlayerOnGame().size());
}

}  // namespace krvo
