// The world chat: one room shared by every player on the web-service backend. Joins and leaves
// the room, keeps its recent lines newest first, echoes the player's own lines at once, takes
// in the lines of others and the chat bans the backend pushes, and keeps the unread flag of the
// chat badge. Single instance made on first use, kept for the whole run; Messages belongs to
// it. Main thread only.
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

class GlobalChatService : public BaseServiceManager {
public:
    struct MessageChatData {
        std::string id;
        std::string fromId;
        std::string message;
        int64_t when = 0;  // milliseconds since the Unix epoch
        std::string who;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &MessageChatData::id),
                              RecordField("fromId", &MessageChatData::fromId),
                              RecordField("message", &MessageChatData::message),
                              RecordField("when", &MessageChatData::when),
                              RecordField("who", &MessageChatData::who)};
        }
    };

    struct BanChatData {
        std::string playerId;
        int64_t banTime = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("playerId", &BanChatData::playerId),
                              RecordField("banTime", &BanChatData::banTime)};
        }
    };

    static constexpr int32_t MAX = 30;
    static constexpr float TIME_AUTO_LEAVE = 180;
    static constexpr const char* SYSTEM_MARK = "[SYSTEM]";

    [[nodiscard]] static GlobalChatService& Instance();
    [[nodiscard]] static GlobalChatService& Intance() { return Instance(); }

    std::vector<MessageChatData> Messages;  // newest first
    bool Unread = false;

    engine::Event<> JoinRoomHandler;
    engine::Event<> LeaveRoomHandler;
    engine::Event<const MessageChatData&> ReceiveChatMessageHandler;
    engine::Event<const BanChatData&> OnBanChatHandler;
    engine::Event<bool> UnreadMessageHandler;

    void Join(std::function<void(const std::vector<MessageChatData>&)> callback,
              ErrorCallback errorCallback);
    void Leave(std::function<void()> callback, ErrorCallback errorCallback);
    // Echoes the line at once (kept whatever the reply), then sends it.
    void SendMessage(const std::string& message, std::function<void()> callback,
                     ErrorCallback errorCallback);

    void SetUnreal(bool value);
    void SetTime();

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;
    void ResetService() override;
    void UpdateService() override {}

    // The text without any "[SYSTEM]" marker, so no player can pose as the system.
    [[nodiscard]] static std::string Clean(const std::string& text);

private:
    float _joinTime = 0;
};

}  // namespace krvo
