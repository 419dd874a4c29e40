/*
 * Keeps the client's state of its current table and carries the table traffic both ways. Requests
 * such as Join check stage and chips and then send a command; the result comes back later through
 * OnReponseExtension, which updates the state and raises the matching event. Stage is the gate: a
 * table's messages are dropped unless it is InTable, and new joins are refused while it is, except
 * for a spectator taking a seat. Where a message concerns GameManager, that is told before the
 * event goes out, since views such as Seat read their data from it.
 */
#include "table/TableManager.h"

#include <utility>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/TableService.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/realtime/ParamArray.h"
#include "table/GameManager.h"
#include "table/JoinTableMessage.h"
#include "table/PlayerInfo.h"
#include "ui/popups/LoadingPopup.h"

namespace krvo {

namespace {

// Logs the whole message, as this line is all that remains of it: the callers return without
// changing state or raising an event.
void Dropped(int32_t cmd, const platform::ParamObject& params) {
    engine::Log::Warning("[Table] dropped t." + std::to_string(cmd) +
                         " with an impossible seat: " + params.ToString());
}

}  // namespace

void TableManager::SetLinks(Links links) {
    // The links called below are tested before each call, so they may be left empty.
    _links = std::move(links);
}

TableManager& TableManager::Instance() {
    static engine::RunLocal<TableManager> instance;
    return instance.Get();
}

// Resets the fields silently: no event is raised and nothing is sent. Tables becomes unset, not
// merely empty, so HandleTableInfo ignores updates until a new list arrives.
void TableManager::ForgetTable() {
    Stage = TableStage::OutTable;
    Id = -1;
    VariantId = 0;
    Bets = 0;
    Type = 0;
    GameType = 0;
    IsTrain = false;
    IsSpectator = false;
    IsSelectOutTable = false;
    AvailableSeat.clear();
    NumberSpectator = 0;
    Spectators.reset();
    PlayerKey = 0;
    Tables.reset();
}

// Names the commands that need a current table. CMD_JOIN and CMD_JOIN_SPECTATOR are not among
// them, as they can arrive before the client is at one.
bool TableManager::BelongsToATable(int32_t cmd) {
    switch (cmd) {
        case CMD_LEAVE:
        case CMD_PLAYER_JOIN:
        case CMD_PLAYER_LEAVE:
        case CMD_PLAYER_INIT:
        case CMD_WAIT_PLAYER:
        case CMD_PLAYER_KEY:
        case CMD_PLAYER_WATCHING:
        case CMD_STATUS_OUT_TABLE:
        case CMD_INACTIVE:
        case CMD_LEAVE_SPECTATOR:
            return true;
        default:
            return false;
    }
}

void TableManager::OnReponseExtension(int32_t cmd, const platform::ParamObject& params) {
    // After ForceLeaveInClient the stage is OutTable at once, while messages of that table may
    // still be on their way. Without this test a late CMD_LEAVE would raise the leave event a
    // second time, and a late CMD_PLAYER_JOIN would put a player into GameManager.
    if (Stage != TableStage::InTable && BelongsToATable(cmd)) {
        engine::Log::Info("[Table] dropped t." + std::to_string(cmd) + " of a table already left");
        return;
    }
    GameManager& game = GameManager::Instance();
    switch (cmd) {
        case CMD_JOIN:
            HandleJoin(params);
            return;
        case CMD_LEAVE:
            HandleLeave();
            return;
        case CMD_PLAYER_JOIN: {
            const PlayerJoinMessage message(params);
            // Validity is tested before anything is changed, because the player id goes on as a
            // seat number to GameManager and to the seat views.
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            HandlePlayerJoin(message);
            return;
        }
        case CMD_PLAYER_LEAVE: {
            const PlayerLeaveMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            // GameManager goes first: Seat answers the event by reading HasData again and would
            // keep showing the player who left if the order were turned round.
            game.HandlerPlayerLeave(message);
            OnPlayerLeave(message);
            return;
        }
        case CMD_PLAYER_INIT: {
            const PlayerInitMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            game.HandlerInitPlayer(message.PlayerMessages);
            // The event carries no data, so the listeners read the players just stored in
            // GameManager.
            InitPlayerHandler.Raise();
            return;
        }
        case CMD_WAIT_PLAYER:
            OnWaitPlayer();
            return;
        case CMD_PLAYER_KEY: {
            const PlayerKeyMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            // Stored before the event, so a handler finds the same key holder in PlayerKey as in
            // the message.
            PlayerKey = message.PlayerId;
            OnChangeKey(message);
            return;
        }
        case CMD_JOIN_TABLE_ERROR:
            OnJoinTableError(TableErrorMessage(params));
            return;
        case CMD_JOIN_WAITING_ROOM:
            OnJoinWaitingRoom();
            return;
        case CMD_LEAVE_WAITING_ROOM:
            OnLeaveWaitingRoom();
            return;
        case CMD_PLAYER_WATCHING: {
            const PlayerWatchingMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            game.HandlerChangeWatching(message);
            return;
        }
        case CMD_STATUS_OUT_TABLE:
            IsSelectOutTable = StatusOutTableMessage(params).IsOut;
            OnStatusOutTable(IsSelectOutTable);
            return;
        case CMD_SUBSCRIBE_TABLE: {
            const SubscribeTableMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            HandleSubscribe(message);
            return;
        }
        case CMD_TABLE_INFO: {
            const TableInfoMessage message(params);
            if (!message.IsValid()) {
                Dropped(cmd, params);
                return;
            }
            HandleTableInfo(message);
            return;
        }
        case CMD_UNSUBSCRIBE_TABLE:
            OnUnsubscribeTable();
            return;
        case CMD_INACTIVE:
            InactiveHandler.Raise(InactiveMessage(params));
            return;
        case CMD_JOIN_SPECTATOR:
        case CMD_LEAVE_SPECTATOR:
            HandleSpectator(cmd, SpectatorMessage(params));
            return;
        // A command without a case is ignored and not logged.
        default:
            return;
    }
}

// Takes over the complete table state before the first event, so that handlers of the status and
// join events find id, bets and role already set. JoinTableHandler comes last, after the web
// service and GameManager have been prepared.
void TableManager::HandleJoin(const platform::ParamObject& params) {
    // From here on OnReponseExtension lets this table's messages through.
    Stage = TableStage::InTable;
    const JoinTableMessage message(params);
    Bets = message.Bets;
    Id = message.TableId;
    VariantId = message.VariantId;
    IsTrain = message.IsTrain;
    IsSelectOutTable = message.IsOut;
    Type = message.TableType;
    GameType = message.GameType;
    IsSpectator = message.IsSpectator;
    AvailableSeat = message.AvailableSeat;
    NumberSpectator = message.NumberSpectator;
    Spectators = message.Spectators;
    OnStatusOutTable(IsSelectOutTable);
    TableService& service = TableService::Instance();
    // The service gets a function, not a list: it collects the players and spectators present when
    // it is called. It captures this, so it must not be called after the manager is gone.
    service.CardTablePlayers = [this] {
        return GetAllPlayerOnTable();
    };
    // A spectator is not announced to the web service as having joined; the chat is cleared for
    // both roles.
    if (!IsSpectator) {
        service.JoinTable(std::to_string(Id), TableService::CARD_GAME, std::to_string(VariantId));
    }
    service.ClearChatMessageWhenJoinTable();
    GameManager::Instance().HandlerJoinGame();
    OnJoinTable();
}

void TableManager::HandleLeave() {
    // The order matters to listeners: by the time the leave event is raised the stage is OutTable,
    // Id is -1, and GameManager and the web service have been told.
    Stage = TableStage::OutTable;
    GameManager::Instance().HandlerLeaveGame();
    Id = -1;
    TableService::Instance().LeaveTable();
    OnLeaveTable();
}

void TableManager::HandlePlayerJoin(const PlayerJoinMessage& message) {
    GameManager::Instance().HandlerPlayerJoin(message);
    OnPlayerJoinTable(message);
    // The own join also turns the table. Own id 2 makes the position with index 0 show server seat
    // 2. It comes after GameManager has the player, because Rotate redraws each seat from there.
    if (message.Myself) {
        SortPlayerHandler.Raise(message.PlayerId);
    }
}

void TableManager::HandleSubscribe(const SubscribeTableMessage& message) {
    VariantId = message.VariantId;
    // The new list is built aside and replaces the old one whole, so rows missing from the message
    // disappear. An empty answer still sets Tables, which tells an empty list apart from none
    // received.
    std::vector<Table> tables;
    tables.reserve(message.Tables.size());
    for (const TableInfoMessage& info : message.Tables) {
        tables.emplace_back(info);
    }
    Tables = std::move(tables);
    OnSubscribeTable();
}

void TableManager::HandleTableInfo(const TableInfoMessage& message) {
    if (!Tables) {
        return;
    }
    for (Table& row : *Tables) {
        // Changes the first row with this id and stops; a table that is not listed is ignored, not
        // added.
        if (row.Id == message.Id) {
            row.Update(message);
            // The handler gets a reference into Tables, already updated. It must not keep it,
            // since the next HandleSubscribe replaces the rows.
            OnTableInfo(row);
            return;
        }
    }
}

void TableManager::HandleSpectator(int32_t cmd, const SpectatorMessage& message) {
    // List and count are replaced by those in the message, not adjusted by one, so a missed
    // message is made good by the next.
    Spectators = message.Spectators;
    NumberSpectator = message.NumberSpectator;
    // IsSpectator changes only when the message is about the own account, and before the event, so
    // that handlers see the new role.
    const bool me = message.AccountId == AccountManager::Instance().MyAccount.Id();
    if (cmd == CMD_JOIN_SPECTATOR) {
        if (me) {
            IsSpectator = true;
        }
        JoinSpectatorHandler.Raise(message);
        return;
    }
    if (me) {
        IsSpectator = false;
    }
    LeaveSpectatorHandler.Raise(message);
}

void TableManager::OnJoinTable() {
    if (JoinTableHandler.HasSubscribers()) {
        JoinTableHandler.Raise();
    }
}

void TableManager::OnLeaveTable() {
    if (LeaveTableHandler.HasSubscribers()) {
        IsSpectator = false;
        LeaveTableHandler.Raise();
    }
}

void TableManager::OnWaitPlayer() {
    if (WaitPlayerHandler.HasSubscribers()) {
        WaitPlayerHandler.Raise();
    }
}

void TableManager::OnPlayerJoinTable(const PlayerJoinMessage& message) {
    if (PlayerJoinTableHandler.HasSubscribers()) {
        PlayerJoinTableHandler.Raise(message);
    }
}

void TableManager::OnPlayerLeave(const PlayerLeaveMessage& message) {
    if (PlayerLeaveHandler.HasSubscribers()) {
        PlayerLeaveHandler.Raise(message);
    }
}

void TableManager::OnJoinTableError(const TableErrorMessage& message) {
    if (JoinTableErrorHandler.HasSubscribers()) {
        JoinTableErrorHandler.Raise(message);
    }
}

void TableManager::OnChangeKey(const PlayerKeyMessage& message) {
    if (ChangePlayerKeyHandler.HasSubscribers()) {
        ChangePlayerKeyHandler.Raise(message);
    }
}

void TableManager::OnJoinWaitingRoom() {
    if (JoinWaitingRoomHandler.HasSubscribers()) {
        JoinWaitingRoomHandler.Raise();
    }
}

void TableManager::OnLeaveWaitingRoom() {
    if (LeaveWaitingRoomHandler.HasSubscribers()) {
        LeaveWaitingRoomHandler.Raise();
    }
}

void TableManager::OnStatusOutTable(bool isOut) {
    if (StatusOutTableHandler.HasSubscribers()) {
        StatusOutTableHandler.Raise(isOut);
    }
}

void TableManager::OnSubscribeTable() {
    if (SubscribeTableHandler.HasSubscribers()) {
        SubscribeTableHandler.Raise();
    }
}

void TableManager::OnTableInfo(const Table& table) {
    if (TableInfoHandler.HasSubscribers()) {
        TableInfoHandler.Raise(table);
    }
}

void TableManager::OnUnsubscribeTable() {
    if (UnsubscribeTableHandler.HasSubscribers()) {
        UnsubscribeTableHandler.Raise();
    }
}

void TableManager::OnEnterSubscribeTable() {
    if (EnterSubscribeTableHandler.HasSubscribers()) {
        EnterSubscribeTableHandler.Raise();
    }
}

// Common start of the four join and create requests. Call it after their checks have passed, or a
// refused request would show the loading popup with no command sent.
void TableManager::BeginJoin() {
    LoadingPopup::ShowPopup(true);
    IsSelectOutTable = false;
}

void TableManager::Join(int32_t variantId, int32_t gameType, int32_t tableType) {
    // The chip check runs first and reports its own failure, so a short balance is reported even
    // while at a table; the stage test refuses silently.
    if (!VaildChip(variantId) || Stage == TableStage::InTable) {
        return;
    }
    BeginJoin();
    platform::ParamObject params;
    params.PutInt("v", variantId).PutInt("tableType", tableType).PutInt("gameType", gameType);
    Send(CMD_JOIN, params);
}

void TableManager::JoinTable(int32_t variantId, int32_t tableId) {
    // A spectator is InTable as well, so the stage alone would keep a watcher from sitting down; a
    // seated player is still refused.
    if (!VaildChip(variantId) || (Stage == TableStage::InTable && !IsSpectator)) {
        return;
    }
    BeginJoin();
    platform::ParamObject params;
    // Only the table id travels; variantId serves the chip check.
    params.PutInt("ti", tableId);
    Send(CMD_JOIN, params);
}

void TableManager::JoinTrainMode() {
    if (Stage == TableStage::InTable) {
        return;
    }
    BeginJoin();
    platform::ParamObject params;
    // Training takes no variant and skips the chip check; this flag is all that marks the request.
    params.PutBool("t", true);
    Send(CMD_JOIN, params);
}

void TableManager::CreateTable(int32_t variantId, int64_t bet, const std::string& title,
                               int32_t gameType, int32_t tableType) {
    // Same checks as Join: the chips are compared with the variant's limit, while bet, title and
    // types are sent as given.
    if (!VaildChip(variantId) || Stage == TableStage::InTable) {
        return;
    }
    BeginJoin();
    platform::ParamObject params;
    params.PutInt("v", variantId)
        .PutInt("tableType", tableType)
        .PutInt("gameType", gameType)
        .PutLong("b", bet)
        .PutUtfString("tit", title);
    Send(CMD_CREATE, params);
}

void TableManager::JoinSpectator(int32_t tableId) {
    // No chip check here, so a player below the limit can still ask to watch. Someone already
    // InTable gets no loading popup.
    if (Stage != TableStage::InTable) {
        LoadingPopup::ShowPopup(true);
    }
    platform::ParamObject params;
    params.PutInt("tableId", tableId);
    Send(CMD_JOIN_SPECTATOR, params);
}

// Only asks: IsSpectator stays true until the server's message about the own account reaches
// HandleSpectator.
void TableManager::LeaveSpectator() {
    platform::ParamObject params;
    params.PutInt("tableId", Id);
    Send(CMD_LEAVE_SPECTATOR, params);
}

void TableManager::Leave() {
    if (Stage == TableStage::OutTable) {
        return;
    }
    if (IsOffline) {
        OnLeaveTable();
        return;
    }
    // State is kept until the server answers with CMD_LEAVE, which HandleLeave turns into the
    // leave event.
    Send(CMD_LEAVE);
}

void TableManager::ForceLeaveInClient() {
    if (Stage == TableStage::OutTable) {
        return;
    }
    // Set before the event, so a handler that calls Leave or this method again returns at once and
    // nothing is sent or raised twice.
    Stage = TableStage::OutTable;
    OnLeaveTable();
}

void TableManager::Start() {
    if (Stage == TableStage::InTable) {
        Send(CMD_START_GAME);
    }
}

void TableManager::CheckReconnect() {
    // Asks only when the client is at no table, so a running table is not disturbed by the
    // request.
    if (Stage != TableStage::InTable) {
        Send(CMD_RECONNECT);
    }
}

// VariantId is not changed here; HandleSubscribe takes it from the answer. EnterSubscribeTable
// sets it at once but sends nothing.
void TableManager::SubscribeTable(int32_t variantId) {
    if (_links.setVariantHome) {
        _links.setVariantHome(variantId);
    }
    platform::ParamObject params;
    params.PutInt("v", variantId);
    Send(CMD_SUBSCRIBE_TABLE, params);
}

void TableManager::UnsubscribeTable() {
    platform::ParamObject params;
    // Names the variant stored last, by HandleSubscribe, EnterSubscribeTable or a join.
    params.PutInt("v", VariantId);
    Send(CMD_UNSUBSCRIBE_TABLE, params);
}

void TableManager::EnterSubscribeTable(int32_t variantId) {
    VariantId = variantId;
    if (_links.setVariantHome) {
        _links.setVariantHome(variantId);
    }
    OnEnterSubscribeTable();
}

// Sends the configured variants to the server, one entry each in list order; without a
// configuration or with an empty list nothing is sent.
void TableManager::BuildVariant() {
    const std::optional<AppConfig>& app = ConfigManager::Instance().App();
    if (!app || app->variants.empty()) {
        return;
    }
    platform::ParamArray variants;
    for (const VariantConfig& variant : app->variants) {
        platform::ParamObject entry;
        entry.PutInt("id", variant.variant_id)
            .PutLongArray("bets", variant.bets)
            .PutLong("limitBets", variant.limit)
            .PutFloat("tax", variant.tax);
        variants.AddParamObject(std::move(entry));
    }
    platform::ParamObject params;
    params.PutParamArray("variants", std::move(variants));
    Send(CMD_BUILD_VARIANT, params);
}

// Tests the balance and also reports a refusal through processErrorTable, so each failed call is
// reported. The limit itself is enough: with a limit of 5000, 5000 chips pass, while 4999 give
// NotEnoughMoney and the 5000 asked for.
bool TableManager::VaildChip(int32_t variantId) {
    const std::optional<AppConfig>& app = ConfigManager::Instance().App();
    // variantId is a position in the configured list, not the variant_id field: with three
    // variants 0 to 2 are valid. Anything else is reported as None with a limit of 0.
    if (!app || variantId < 0 || static_cast<size_t>(variantId) >= app->variants.size()) {
        engine::Log::Warning("[Table] no configured variant " + std::to_string(variantId));
        if (_links.processErrorTable) {
            _links.processErrorTable(Id, static_cast<int32_t>(TableError::None), 0);
        }
        return false;
    }
    const int64_t limit = app->variants[static_cast<size_t>(variantId)].limit;
    if (AccountManager::Instance().MyAccount.chip >= limit) {
        return true;
    }
    if (_links.processErrorTable) {
        _links.processErrorTable(Id, static_cast<int32_t>(TableError::NotEnoughMoney), limit);
    }
    return false;
}

// Uses VariantId as a list position like VaildChip, but gives null without a report. The pointer
// leads into the configuration, so use it at once and do not store it.
const VariantConfig* TableManager::GameVariant() const {
    const std::optional<AppConfig>& app = ConfigManager::Instance().App();
    if (!app || VariantId < 0 || static_cast<size_t>(VariantId) >= app->variants.size()) {
        return nullptr;
    }
    return &app->variants[static_cast<size_t>(VariantId)];
}

// The pointer leads into Tables and is void after the next HandleSubscribe or ForgetTable.
const Table* TableManager::FindTableByTableId(int32_t tableId) const {
    if (!Tables) {
        return nullptr;
    }
    for (const Table& row : *Tables) {
        if (row.Id == tableId) {
            return &row;
        }
    }
    return nullptr;
}

bool TableManager::IsLastTable(const Table& table) const {
    // A single row never counts as last: with ids 7 and 9 the answer is true for 9, with 7 alone
    // it is false. Ids are compared, so a copy of the row works too.
    return Tables && Tables->size() >= 2 && Tables->back().Id == table.Id;
}

std::vector<std::string> TableManager::GetAllPlayerOnGame() const {
    std::vector<std::string> players;
    for (const PlayerInfo* player : GameManager::Instance().Players()) {
        // Leaves out empty seats and bots, so the result holds account ids of real players in the
        // order of Players.
        if (player->HasData && !player->IsNPC) {
            players.push_back(player->AccountId);
        }
    }
    return players;
}

std::vector<std::string> TableManager::GetAllPlayerOnTable() const {
    std::vector<std::string> players = GetAllPlayerOnGame();
    if (Spectators) {
        // Watchers follow the seated players, and an account found in both lists would appear
        // twice.
        players.insert(players.end(), Spectators->begin(), Spectators->end());
    }
    return players;
}

}  // namespace krvo
