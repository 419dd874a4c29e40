// The table channel's message manager (prefix "t"): the state of the table the player sits
// at or watches, the lobby's list of one variant's tables, every table request, and the
// server's table commands turned into state and events. Commands that belong to a table
// (seats, key player, watching flags, leave status, inactivity, spectators leaving, the leave
// itself) are dropped while the player is at none, so a late one of a table already left
// changes nothing; a record with an impossible seat is dropped with a log line. Plain object,
// one process-wide instance made on first use and kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/AppConfig.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"
#include "table/BaseMananger.h"
#include "table/Table.h"
#include "table/TableCommand.h"
#include "table/TableError.h"
#include "table/TableMessages.h"
#include "table/TableStage.h"

namespace krvo {

class TableManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "t";
    static constexpr int32_t CMD_JOIN = 1;
    static constexpr int32_t CMD_LEAVE = 2;
    static constexpr int32_t CMD_PLAYER_JOIN = 3;
    static constexpr int32_t CMD_PLAYER_LEAVE = 4;
    static constexpr int32_t CMD_PLAYER_INIT = 5;
    static constexpr int32_t CMD_WAIT_PLAYER = 7;
    static constexpr int32_t CMD_PLAYER_KEY = 8;
    static constexpr int32_t CMD_START_GAME = 9;
    static constexpr int32_t CMD_JOIN_TABLE_ERROR = 10;
    static constexpr int32_t CMD_JOIN_WAITING_ROOM = 11;
    static constexpr int32_t CMD_LEAVE_WAITING_ROOM = 12;
    static constexpr int32_t CMD_PLAYER_WATCHING = 13;
    static constexpr int32_t CMD_STATUS_OUT_TABLE = 14;
    static constexpr int32_t CMD_SUBSCRIBE_TABLE = 15;
    static constexpr int32_t CMD_TABLE_INFO = 16;
    static constexpr int32_t CMD_UNSUBSCRIBE_TABLE = 17;
    static constexpr int32_t CMD_RECONNECT = 19;
    static constexpr int32_t CMD_CREATE = 20;
    static constexpr int32_t CMD_BUILD_VARIANT = 22;
    static constexpr int32_t CMD_INACTIVE = 23;
    static constexpr int32_t CMD_JOIN_SPECTATOR = 24;
    static constexpr int32_t CMD_LEAVE_SPECTATOR = 25;

    // What the table manager asks of the app layer above it; set at start-up.
    struct Links {
        // Shows a refusal as the controller does for t.10.
        std::function<void(int32_t tableId, int32_t errorType, int64_t maxChip)> processErrorTable;
        // The variant the home screen's lobby opens with.
        std::function<void(int32_t variantId)> setVariantHome;
    };
    static void SetLinks(Links links);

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
    int32_t PlayerKey = 0;  // the key player's seat, as last sent
    // The subscribed variant's tables; absent until the first list.
    std::optional<std::vector<Table>> Tables;

    engine::Event<> JoinTableHandler, LeaveTableHandler, JoinWaitingRoomHandler,
        LeaveWaitingRoomHandler, EnterSubscribeTableHandler, InitPlayerHandler, WaitPlayerHandler,
        SubscribeTableHandler, UnsubscribeTableHandler;
    engine::Event<const TableErrorMessage&> JoinTableErrorHandler;
    engine::Event<bool> StatusOutTableHandler;
    engine::Event<const PlayerJoinMessage&> PlayerJoinTableHandler;
    engine::Event<int32_t> SortPlayerHandler;  // my seat
    engine::Event<const PlayerLeaveMessage&> PlayerLeaveHandler;
    engine::Event<const PlayerKeyMessage&> ChangePlayerKeyHandler;
    engine::Event<const Table&> TableInfoHandler;
    engine::Event<const InactiveMessage&> InactiveHandler;
    engine::Event<const SpectatorMessage&> JoinSpectatorHandler, LeaveSpectatorHandler;

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    void OnReponseExtension(int32_t cmd, const platform::ParamObject& params) override;

    // Each raiser raises its event only when it has subscribers.
    virtual void OnJoinTable();
    // Also clears IsSpectator, when someone listens.
    virtual void OnLeaveTable();
    virtual void OnWaitPlayer();
    virtual void OnPlayerJoinTable(const PlayerJoinMessage& message);
    virtual void OnPlayerLeave(const PlayerLeaveMessage& message);
    virtual void OnJoinTableError(const TableErrorMessage& message);
    virtual void OnChangeKey(const PlayerKeyMessage& message);
    virtual void OnJoinWaitingRoom();
    virtual void OnLeaveWaitingRoom();
    virtual void OnStatusOutTable(bool isOut);
    virtual void OnSubscribeTable();
    virtual void OnTableInfo(const Table& table);
    virtual void OnUnsubscribeTable();
    virtual void OnEnterSubscribeTable();

    // Requests. Those that show the loading overlay leave it to close itself after 10 s or
    // to the answer.
    // Quick join t.1 {v, tableType, gameType}: with enough chips and not seated.
    void Join(int32_t variantId, int32_t gameType, int32_t tableType);
    // t.1 {ti}: with enough chips, when not seated or only watching.
    void JoinTable(int32_t variantId, int32_t tableId);
    // t.1 {t: true}: when not seated; no chip check.
    void JoinTrainMode();
    // t.20 {v, tableType, gameType, b, tit}: with enough chips and not seated.
    void CreateTable(int32_t variantId, int64_t bet, const std::string& title, int32_t gameType,
                     int32_t tableType);
    // t.24 {"tableId"}, with the loading overlay unless the player is at a table.
    void JoinSpectator(int32_t tableId);
    // t.25 {"tableId": Id}.
    void LeaveSpectator();
    // t.2 at a table (the server answers with t.14 or t.2); nothing when out of one.
    void Leave();
    // Out of the table here only: the server is not told, Id and the seats stay.
    void ForceLeaveInClient();
    // t.9 at a table.
    void Start();
    // t.19 when not at a table.
    void CheckReconnect();
    // t.15 {v}, and the home lobby's variant.
    void SubscribeTable(int32_t variantId);
    // t.17 {v: VariantId}.
    void UnsubscribeTable();
    // Sets the variant and raises EnterSubscribeTableHandler; sends nothing.
    void EnterSubscribeTable(int32_t variantId);
    // t.22 with every configured variant; nothing without one.
    void BuildVariant();
    // Whether the player holds the variant's limit of chips; otherwise shows the refusal (the
    // unknown-error text for a variant off the list) and sends nothing.
    [[nodiscard]] bool VaildChip(int32_t variantId);

    // The configured variant at VariantId, or null.
    [[nodiscard]] const VariantConfig* GameVariant() const;
    [[nodiscard]] const Table* FindTableByTableId(int32_t tableId) const;
    [[nodiscard]] bool IsLastTable(const Table& table) const;
    // A session that ended (logout): out of any table, nothing of the old one kept. A lost
    // connection keeps the stage instead, so the controller knows to leave the table.
    void ForgetTable();
    // Account ids of the seated players that are not bots (seat order), then the spectators.
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnTable() const;
    // The same without the spectators.
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnGame() const;

protected:
    friend class engine::RunLocal<TableManager>;
    TableManager() = default;

private:
    void HandleJoin(const platform::ParamObject& params);
    void HandleLeave();
    void HandlePlayerJoin(const PlayerJoinMessage& message);
    void HandleSubscribe(const SubscribeTableMessage& message);
    void HandleTableInfo(const TableInfoMessage& message);
    void HandleSpectator(int32_t cmd, const SpectatorMessage& message);
    // Shows the loading overlay and clears the leave registration before a join request.
    void BeginJoin();
    [[nodiscard]] static bool BelongsToATable(int32_t cmd);

    static inline Links _links;
};

}  // namespace krvo
