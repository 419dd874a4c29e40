// The dice-game room layer on the realtime connection: finds a room with a free seat for the
// wanted currency or has the web service open a table and creates its realtime room, joins a
// named room, leaves, and turns the room commands ("tn") into seats and events. Also the lookup
// of who sits in the dice room for gifts, friends and invitations. A view kept across scenes
// (first instance wins), reached through Instance(). Main thread only; references it hands out
// are valid until the next room command or join.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Event.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/Room.h"

namespace krvo {

class RealtimeRoomController : public SingletonTemplateBaseView<RealtimeRoomController> {
public:
    static constexpr const char* PREFIX = "tn";
    static constexpr const char* KRVO_GAME_TYPE = "krvo";
    static constexpr const char* BAUCUA_GAME_TYPE = "baucua";
    static constexpr const char* BAUCUA_CHIP_TABLE_TYPE = "chip";
    static constexpr const char* BAUCUA_GEM_TABLE_TYPE = "gem";
    static constexpr const char* EXTENSION_ID = "zeraraziZover";
    static constexpr const char* EXTENSION_BAUCUA_CLASS =
        "com.morvinta.krvo.baucua.BauCuaRoomExtension";
    static constexpr int32_t MAX_USERS = 7;
    static constexpr int32_t MAX_SPECTATORS = 0;
    static constexpr int32_t FIND_LIMIT = 10;

    enum class TableError : int32_t { None = 0, GamePlayed = 1 };
    // The numbers of the room commands.
    enum class TableCommand : int32_t {
        None = 0,
        RoomInit = 1,
        UserJoin = 2,
        UserLeave = 3,
        changeCurrency = 4,
        InTable = 5
    };

    struct RealtimeRoomInfo {
        std::string id;  // the room name, which is the web service's table id
        int32_t maxPlayers = 0;
        std::string gameType;
        std::string tableType;  // "chip" or "gem", as the room's variable says
    };

    // One seated player of the room.
    struct Player {
        int32_t playerId = 0;  // the seat index
        std::string id;        // account id
        std::string name;
        int64_t chip = 0;
        int64_t gem = 0;

        // The five keys of a seat record (tn.1 elements, tn.2).
        [[nodiscard]] static Player Read(const platform::ParamObject& params);
    };

    struct Seat {
        int32_t seatId = 0;
        std::optional<Player> playerData;

        [[nodiscard]] bool IsEmpty() const { return !playerData.has_value(); }
        // Keeps the player only when it has an account id.
        void SetData(const std::optional<Player>& player);
        void Remove() { playerData.reset(); }
    };

    std::string gameType;
    std::string tableType;
    bool IsInGame = false;
    RealtimeRoomInfo roomInfo;
    std::vector<Seat> Seats;  // index = seat id = the server's playerId
    std::optional<Player> MyPlayer;
    // The realtime room the player is in.
    std::optional<platform::Room> CurrentRoom;

    engine::Event<> OnBeginJoinRoomHandler;
    engine::Event<int16_t> OnJoinRoomErrorHandler;
    engine::Event<const RealtimeRoomInfo&> OnJoinedRoomHandler, OnLeavedRoomHandler;
    engine::Event<const Player&> OnPlayerEnterHandler, OnPlayerLeaveHandler;
    engine::Event<> OnInitRoomHandler;
    engine::Event<TableError> OnTableErrorHandler;

    // Finds up to 10 rooms of this game and table type with a free player slot; the answer
    // joins one at random or, when there is none, creates one.
    void QuickJoin(const std::string& wantedGameType, const std::string& wantedTableType);
    // Joins a room the realtime client knows by name; sends nothing for an unknown one.
    void JoinRoom(const std::string& roomName);
    // Has the web service open a dice table, then creates and joins its realtime room.
    void CreateNew(const std::string& wantedGameType, const std::string& wantedTableType,
                   bool isPublic);
    void CreateBauCua(const std::string& matchId, const std::string& wantedGameType,
                      const std::string& wantedTableType, bool isPublic);
    // Out of the room: forgets it, tells the table service, leaves it on the realtime client
    // when there is one, then raises OnLeavedRoomHandler with the room's info.
    void LeaveRoom();
    // tn.5: ready for the round commands.
    void SetInTable();
    // "tn." + cmd bound to the current room; nothing without a connection or room.
    void Send(int32_t cmd, const platform::ParamObject& params);

    // The seated player with this account id, scanning seats in order.
    [[nodiscard]] std::optional<Player> FindPlayerByUserId(const std::string& userId) const;
    // Account ids of the occupied seats, in seat order.
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnGame() const;
    [[nodiscard]] int32_t NumberPlayerRooms() const;

    // What the room subscriptions call; public so the room command path can be driven
    // directly.
    void OnFindRoomResult(const std::vector<platform::Room>& rooms);
    void OnRoomJoin(const platform::Room& room);
    void OnRoomCommand(int32_t cmd, const platform::ParamObject& params);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    // The seat a message names, or null (with a log line) when it lies outside the room.
    Seat* SeatOf(int32_t playerId, int32_t cmd);
    void RoomInit(const platform::ParamObject& params);
    void UserJoin(const platform::ParamObject& params);
    void UserLeave(const platform::ParamObject& params);
    void ChangeCurrency(const platform::ParamObject& params);
    [[nodiscard]] static bool IsMe(const Player& player);
};

}  // namespace krvo
