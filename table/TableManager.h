// The table channel's message manager (prefix "t"): the state of the table the player sits
// at or watches, the table requests, and the server's table commands turned into state and
// events. Plain object, one process-wide instance made on first use and kept for the whole
// run. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"
#include "table/BaseMananger.h"
#include "table/TableError.h"
#include "table/TableStage.h"

namespace krvo {

class TableManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "t";
    static constexpr int32_t CMD_JOIN = 1;
    static constexpr int32_t CMD_LEAVE = 2;
    static constexpr int32_t CMD_JOIN_TABLE_ERROR = 10;
    static constexpr int32_t CMD_JOIN_WAITING_ROOM = 11;
    static constexpr int32_t CMD_LEAVE_WAITING_ROOM = 12;
    static constexpr int32_t CMD_RECONNECT = 19;
    static constexpr int32_t CMD_BUILD_VARIANT = 22;
    static constexpr int32_t CMD_JOIN_SPECTATOR = 24;

    [[nodiscard]] static TableManager& Instance();

    TableStage Stage = TableStage::OutTable;
    int32_t Id = -1;  // -1 while out of a table
    // The position of the table's tier in the configuration's variant list.
    int32_t VariantId = 0;
    int64_t Bets = 0;
    int32_t Type = 0;      // TableType
    int32_t GameType = 0;  // GameType
    bool IsTrain = false;
    bool IsSpectator = false;
    bool IsSelectOutTable = false;  // registered to leave after the current game
    // Played against the local offline dealer; nothing sets it.
    bool IsOffline = false;
    std::vector<bool> AvailableSeat;
    int32_t NumberSpectator = 0;
    std::optional<std::vector<std::string>> Spectators;

    engine::Event<> JoinTableHandler, LeaveTableHandler, JoinWaitingRoomHandler,
        LeaveWaitingRoomHandler, EnterSubscribeTableHandler;
    engine::Event<const TableErrorMessage&> JoinTableErrorHandler;
    engine::Event<bool> StatusOutTableHandler;

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    void OnReponseExtension(int32_t cmd, const platform::ParamObject& params) override;

    // Each raiser raises its event only when it has subscribers.
    virtual void OnJoinTable();
    // Also clears IsSpectator, when someone listens.
    virtual void OnLeaveTable();
    virtual void OnJoinTableError(const TableErrorMessage& message);
    virtual void OnJoinWaitingRoom();
    virtual void OnLeaveWaitingRoom();
    virtual void OnStatusOutTable(bool isOut);

    // t.24 {"tableId"}, with the loading overlay unless the player is at a table.
    void JoinSpectator(int32_t tableId);
    // t.22 with every configured variant; nothing without one.
    void BuildVariant();
    // A session that ended (logout): out of any table, nothing of the old one kept. A lost
    // connection keeps the stage instead, so the controller knows to leave the table.
    void ForgetTable();
    // Account ids of the seated players that are not bots (seat order), then the spectators.
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnTable() const;

protected:
    friend class engine::RunLocal<TableManager>;
    TableManager() = default;

private:
    void HandleJoin(const platform::ParamObject& params);
    void HandleLeave();
};

}  // namespace krvo
