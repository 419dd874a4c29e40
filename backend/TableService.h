// The web-service side of the card tables and dice rooms: remembers the table or room the
// player joined, reports joins, leaves and game ends, sends invitations and table chat lines,
// keeps the last lines of the current table, and turns the invitation and chat pushes into
// events. Single instance made on first use, kept for the whole run (not registered: no ticks,
// no reset). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

class TableService : public BaseServiceManager {
public:
    static constexpr size_t MAX_MESSAGE = 10;
    static constexpr const char* CARD_GAME = "krvo";
    static constexpr const char* DICE_GAME = "baucua";

    struct MessageInGameChatData {
        std::string fromId;
        std::string who;
        std::string message;
        int64_t when = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("fromId", &MessageInGameChatData::fromId),
                              RecordField("who", &MessageInGameChatData::who),
                              RecordField("message", &MessageInGameChatData::message),
                              RecordField("when", &MessageInGameChatData::when)};
        }
    };

    struct IngameInviteMessage {
        std::string fromId;
        std::string tableId;
        std::string gameType;
        std::string tableType;

        static constexpr auto Fields() {
            return std::tuple{RecordField("fromId", &IngameInviteMessage::fromId),
                              RecordField("tableId", &IngameInviteMessage::tableId),
                              RecordField("gameType", &IngameInviteMessage::gameType),
                              RecordField("tableType", &IngameInviteMessage::tableType)};
        }
    };

    struct TableData {
        std::string id;
        std::string gameType;
        std::string tableType;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &TableData::id),
                              RecordField("gameType", &TableData::gameType),
                              RecordField("tableType", &TableData::tableType)};
        }
    };

    using PlayersSource = std::function<std::vector<std::string>()>;

    [[nodiscard]] static TableService& Instance();

    // The table or room last joined; kept after leaving until the next join.
    std::string TableId;
    std::string GameType;
    std::string TableType;

    engine::Event<const IngameInviteMessage&> InviteTableHandler;
    engine::Event<const MessageInGameChatData&> ReceivedInGameChatHandler;

    // Who is at the current card table (seated players and spectators) and in the current dice
    // room: set by the table manager and the dice-room controller, which own those lists.
    PlayersSource CardTablePlayers;
    PlayersSource DiceRoomPlayers;

    void CreateTable(const std::string& gameType, const std::string& tableType,
                     std::function<void(const TableData&)> callback, ErrorCallback errorCallback);
    void JoinTable(const std::string& tableId, const std::string& gameType,
                   const std::string& tableType);
    void LeaveTable();
    void SendInvite(const std::string& targetId);
    void UpdateEndGame(const std::string& targetId, bool isWin, int32_t variantId,
                       std::function<void()> callback, ErrorCallback errorCallback);
    // Filters the text, echoes it at once (shown even when sending fails), then sends it.
    void SendMessage(const std::string& message, const std::vector<std::string>& allPlayers,
                     std::function<void()> callback, ErrorCallback errorCallback);

    [[nodiscard]] const std::vector<MessageInGameChatData>& Messages() const { return _messages; }
    void ClearChatMessageWhenJoinTable() { _messages.clear(); }
    [[nodiscard]] std::vector<std::string> GetAllAccountIdOnTable() const;

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;

private:
    void AddMessage(const MessageInGameChatData& line);

    std::vector<MessageInGameChatData> _messages;  // oldest first
};

}  // namespace krvo
