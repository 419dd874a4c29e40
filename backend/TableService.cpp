/*
 * Keeps the identity of the joined table and its recent chat, and links both to the backend.
 * JoinTable fills TableId, GameType and TableType, which SendInvite and GetAllAccountIdOnTable
 * then read, so a join has to come before them. Chat lines reach the history by two ways, the
 * local echo in SendMessage and the push handler, and both go through AddMessage and then raise
 * ReceivedInGameChatHandler.
 */
#include "backend/TableService.h"

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/ReplyReader.h"
#include "foundation/ChatHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

TableService& TableService::Instance() {
    static engine::RunLocal<TableService> instance;
    return instance.Get();
}

// Creating does not join: the remembered table stays as it was, and the caller uses the returned
// TableData to call JoinTable.
void TableService::CreateTable(const std::string& gameType, const std::string& tableType,
                               std::function<void(const TableData&)> callback,
                               ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_room_create request;
    request.set_gameType(gameType).set_tableType(tableType);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            auto table = ReplyReader::Read<TableData>(ScriptData(response), "tableData");
            if (callback)
                callback(table);
        },
        std::move(errorCallback));
}

void TableService::JoinTable(const std::string& tableId, const std::string& gameType,
                             const std::string& tableType) {
    // The table is remembered before the request goes out, so invitations and the player list use
    // it at once. No reply handler is passed, so the fields stay set even if the backend refuses
    // the join. Old chat lines stay too, until ClearChatMessageWhenJoinTable is called.
    TableId = tableId;
    GameType = gameType;
    TableType = tableType;
    MyQorvex::LogEventRequest_room_join_new request;
    request.set_tableId(tableId).set_gameType(gameType).set_tableType(tableType);
    request.Send({});
}

// The request names no table, and TableId, GameType and TableType keep their values.
void TableService::LeaveTable() {
    MyQorvex::LogEventRequest_room_leave request;
    request.Send({});
}

// The invitation describes the table last joined. Before the first join all three values are empty
// strings.
void TableService::SendInvite(const std::string& targetId) {
    MyQorvex::LogEventRequest_room_invite_new request;
    request.set_targetId(targetId).set_tableId(TableId).set_gameType(GameType).set_tableType(
        TableType);
    request.Send({});
}

void TableService::UpdateEndGame(const std::string& targetId, bool isWin, int32_t variantId,
                                 std::function<void()> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_room_end request;
    // The variant id travels as a float, which is exact for whole numbers up to 16,777,216.
    request.set_targetId(targetId).set_variantId(static_cast<float>(variantId)).set_isWin(isWin);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void TableService::SendMessage(const std::string& message,
                               const std::vector<std::string>& allPlayers,
                               std::function<void()> callback, ErrorCallback errorCallback) {
    // The chat settings may be absent, in which case the filter gets an empty word list.
    const auto& chatConfig = ConfigManager::Instance().GlobalChatConfig();
    std::string text =
        ChatHelper::Filter(message, chatConfig ? chatConfig->bad_word : std::vector<std::string>{});
    const Account& me = AccountManager::Instance().MyAccount;
    // The echo uses this device's clock and the filtered text, the same text that is sent, so the
    // player sees what the others are sent.
    MessageInGameChatData line{me.Id(), me.name, text, engine::Clock::NowUtcMs()};
    AddMessage(line);
    ReceivedInGameChatHandler.Raise(line);

    MyQorvex::LogEventRequest_room_chat request;
    request.set_allPlayers(allPlayers).set_message(text);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

// GameType picks the list to ask. An unset source, or a game type that is neither of the two,
// gives an empty list instead of calling an empty function, which would throw.
std::vector<std::string> TableService::GetAllAccountIdOnTable() const {
    if (GameType == CARD_GAME)
        return CardTablePlayers ? CardTablePlayers() : std::vector<std::string>{};
    if (GameType == DICE_GAME)
        return DiceRoomPlayers ? DiceRoomPlayers() : std::vector<std::string>{};
    return {};
}

void TableService::AddMessage(const MessageInGameChatData& line) {
    _messages.push_back(line);
    // Each call adds one line, so removing one is enough to keep the limit: the eleventh line
    // pushes out the first and ten remain.
    if (_messages.size() > MAX_MESSAGE)
        _messages.erase(_messages.begin());
}

void TableService::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    BaseServiceManager::OnQorvex_MessageHandler(key, message);
    if (key != "room_invite_msg" && key != "room_chat_msg")
        return;
    // Both message kinds need an object to convert, so a push without one is logged and dropped
    // before any event is raised.
    if (message.data.IsNothing() || !message.data.Node().is_object()) {
        engine::Log::Error("[TableService] " + key + " without data");
        return;
    }
    if (key == "room_invite_msg") {
        InviteTableHandler.Raise(QorvexHelper::ConvertTo<IngameInviteMessage>(message.data));
        return;
    }
    auto line = QorvexHelper::ConvertTo<MessageInGameChatData>(message.data);
    // The player's own line was already added and raised by SendMessage, so its copy from the
    // backend is skipped to avoid showing it twice.
    if (line.fromId == AccountManager::Instance().MyAccount.Id())
        return;
    AddMessage(line);
    ReceivedInGameChatHandler.Raise(line);
}

}  // namespace krvo
