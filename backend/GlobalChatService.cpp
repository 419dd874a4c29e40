/*
 * Every change to the room goes through Messages, newest line at the front: a join replaces the
 * list, SendMessage and pushed lines insert at index 0. Listeners are told through the events,
 * raised after the state they report has changed. A line of the player's own enters through the
 * echo in SendMessage, and its copy pushed by the backend is dropped by sender id, so the two
 * methods depend on each other.
 */
#include "backend/GlobalChatService.h"

#include "backend/AccountManager.h"
#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/ReplyReader.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/Time.h"

namespace krvo {

GlobalChatService& GlobalChatService::Instance() {
    static engine::RunLocal<GlobalChatService> instance;
    return instance.Get();
}

std::string GlobalChatService::Clean(const std::string& text) {
    std::string out = text;
    const std::string mark = SYSTEM_MARK;
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
        out.erase(at, mark.size());
    return out;
}

void GlobalChatService::Join(std::function<void(const std::vector<MessageChatData>&)> callback,
                             ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_global_chat_join request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            auto lines =
                ReplyReader::Read<std::vector<MessageChatData>>(ScriptData(response), "messages");
            // Replaced before the callback and JoinRoomHandler run, so both find the new list;
            // lines held until then, echoes included, are gone.
            Messages = std::move(lines);
            if (callback)
                callback(Messages);
            JoinRoomHandler.Raise();
        },
        std::move(errorCallback));
}

void GlobalChatService::Leave(std::function<void()> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_global_chat_leave request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse&) {
            if (callback)
                callback();
            LeaveRoomHandler.Raise();
        },
        std::move(errorCallback));
}

void GlobalChatService::SendMessage(const std::string& message, std::function<void()> callback,
                                    ErrorCallback errorCallback) {
    std::string text = Clean(message);
    const Account& me = AccountManager::Instance().MyAccount;
    MessageChatData echo;
    echo.id = me.Id();
    echo.fromId = me.Id();
    echo.message = text;
    echo.when = engine::Clock::NowUtcMs();
    echo.who = me.name;
    Messages.insert(Messages.begin(), echo);
    ReceiveChatMessageHandler.Raise(echo);

    MyQorvex::LogEventRequest_global_chat_send request;
    // Only the name and the cleaned text are sent; the id and time set above belong to the local
    // echo.
    request.set_who(me.name).set_message(text);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void GlobalChatService::SetUnreal(bool value) {
    Unread = value;
    // Raised even when the value is unchanged, so listeners hear of each further line from others
    // while the flag is already set.
    UnreadMessageHandler.Raise(value);
}

void GlobalChatService::SetTime() {
    _joinTime = static_cast<float>(engine::Time::GameTime());
}

void GlobalChatService::OnQorvex_MessageHandler(const std::string& key,
                                                const QorvexMessage& message) {
    BaseServiceManager::OnQorvex_MessageHandler(key, message);
    if (key != "global_chat_receviced_msg" && key != "global_chat_ban_msg")
        return;
    // Checked before either conversion, since both read members of an object; a push without one
    // is logged and changes nothing.
    if (message.data.IsNothing() || !message.data.Node().is_object()) {
        engine::Log::Error("[GlobalChatService] " + key + " without data");
        return;
    }
    if (key == "global_chat_ban_msg") {
        OnBanChatHandler.Raise(QorvexHelper::ConvertTo<BanChatData>(message.data));
        return;
    }
    auto line = QorvexHelper::ConvertTo<MessageChatData>(message.data);
    // SendMessage has already put this line into Messages, so taking it in again would show it
    // twice and mark the player's own words as unread.
    if (line.fromId == AccountManager::Instance().MyAccount.Id())
        return;
    SetUnreal(true);
    Messages.insert(Messages.begin(), line);
    // The oldest line sits at the back: with 30 held, the insert makes 31 and this drops the last.
    if (Messages.size() > static_cast<size_t>(MAX))
        Messages.pop_back();
    ReceiveChatMessageHandler.Raise(line);
}

void GlobalChatService::ResetService() {
    // Messages is emptied below whatever the answer to this request; LeaveRoomHandler is raised
    // only if the leave succeeds.
    Leave({}, {});
    Messages.clear();
}

}  // namespace krvo
