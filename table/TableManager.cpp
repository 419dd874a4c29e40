#include "table/TableManager.h"

#include "backend/ConfigManager.h"
#include "backend/TableService.h"
#include "platform/engine/RunScope.h"
#include "platform/realtime/ParamArray.h"
#include "table/GameManager.h"
#include "table/JoinTableMessage.h"
#include "ui/popups/LoadingPopup.h"

namespace krvo {

namespace {

TableErrorMessage ReadTableError(const platform::ParamObject& params) {
    TableErrorMessage message;
    message.ErrorType = params.GetInt("t");
    if (params.ContainsKey("c")) {
        message.MaxChip = params.GetLong("c");
    }
    if (params.ContainsKey("tableId")) {
        message.TableId = params.GetInt("tableId");
    }
    return message;
}

}  // namespace

TableManager& TableManager::Instance() {
    static engine::RunLocal<TableManager> instance;
    return instance.Get();
}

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
}

void TableManager::OnReponseExtension(int32_t cmd, const platform::ParamObject& params) {
    switch (cmd) {
        case CMD_JOIN:
            HandleJoin(params);
            break;
        case CMD_LEAVE:
            HandleLeave();
            break;
        case CMD_JOIN_TABLE_ERROR:
            OnJoinTableError(ReadTableError(params));
            break;
        case CMD_JOIN_WAITING_ROOM:
            OnJoinWaitingRoom();
            break;
        case CMD_LEAVE_WAITING_ROOM:
            OnLeaveWaitingRoom();
            break;
        default:
            break;
    }
}

void TableManager::HandleJoin(const platform::ParamObject& params) {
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
    service.CardTablePlayers = [this] {
        return GetAllPlayerOnTable();
    };
    if (!IsSpectator) {
        service.JoinTable(std::to_string(Id), TableService::CARD_GAME, std::to_string(VariantId));
    }
    service.ClearChatMessageWhenJoinTable();
    OnJoinTable();
}

void TableManager::HandleLeave() {
    Stage = TableStage::OutTable;
    GameManager::Instance().HandlerLeaveGame();
    Id = -1;
    TableService::Instance().LeaveTable();
    OnLeaveTable();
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

void TableManager::OnJoinTableError(const TableErrorMessage& message) {
    if (JoinTableErrorHandler.HasSubscribers()) {
        JoinTableErrorHandler.Raise(message);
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

void TableManager::JoinSpectator(int32_t tableId) {
    if (Stage != TableStage::InTable) {
        LoadingPopup::ShowPopup(true);
    }
    platform::ParamObject params;
    params.PutInt("tableId", tableId);
    Send(CMD_JOIN_SPECTATOR, params);
}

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

std::vector<std::string> TableManager::GetAllPlayerOnTable() const {
    std::vector<std::string> players;
    if (Spectators) {
        players.insert(players.end(), Spectators->begin(), Spectators->end());
    }
    return players;
}

}  // namespace krvo
