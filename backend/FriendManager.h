// The player's friends and the friend requests received: loads both after login (a required
// service), applies the friend messages the backend pushes (new request, new friend, online and
// table status, removal) and sends the player's friend actions. Single instance made on first
// use, kept for the whole run; the lists belong to it. Main thread only.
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

struct Friend {
    std::string id;
    std::string who;
    int64_t when = 0;
    bool isOnline = false;
    std::string tableId;   // empty when not at a table
    std::string gameType;  // "krvo" card table, "baucua" dice room
    std::string tableType;

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Friend::id),
                          RecordField("who", &Friend::who),
                          RecordField("when", &Friend::when),
                          RecordField("isOnline", &Friend::isOnline),
                          RecordField("tableId", &Friend::tableId),
                          RecordField("gameType", &Friend::gameType),
                          RecordField("tableType", &Friend::tableType)};
    }
};

struct FriendRequest {
    std::string id;  // the requesting player, also the request's id
    std::string who;
    int64_t when = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &FriendRequest::id),
                          RecordField("who", &FriendRequest::who),
                          RecordField("when", &FriendRequest::when)};
    }
};

class FriendManager : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static FriendManager& Instance();

    std::vector<Friend> Friends;                // new friends first
    std::vector<FriendRequest> FriendRequests;  // new requests first
    int32_t MaxSlot = 0;
    std::string InviteCode;

    engine::Event<const FriendRequest&> AddFriendRequestHandler;
    engine::Event<const FriendRequest&> RemoveFriendRequestHandler;
    engine::Event<const Friend&> AddFriendHandler;
    engine::Event<const Friend&> RemoveFriendHandler;
    engine::Event<const Friend&> UpdateOnlineStatusFriendHandler;
    engine::Event<const Friend&> UpdateTableStatusFriendHandler;

    void GetFriends(std::function<void(const std::vector<Friend>&)> callback,
                    ErrorCallback errorCallback);
    void GetRequestFriends(std::function<void(const std::vector<FriendRequest>&)> callback,
                           ErrorCallback errorCallback);
    // Asks a player once per run: a second call for the same id sends nothing and calls back
    // nothing, even when the first send failed.
    void SendRequestFriend(const std::string& id, std::function<void()> callback,
                           ErrorCallback errorCallback);
    void SendRemoveFriend(const std::string& friendId, ErrorCallback errorCallback);
    void AcceptFriend(const std::string& requestFriendId);
    // Removes the request locally at once; the reply is not looked at.
    void DeclineRequest(const std::string& requestFriendId);
    // Not built on the backend: logs "need update".
    void SendGift(const std::vector<std::string>& playerIds, std::function<void()> callback,
                  ErrorCallback errorCallback);

    [[nodiscard]] bool IsFriend(const std::string& id) const;
    [[nodiscard]] bool HasSendRequest(const std::string& id) const;
    [[nodiscard]] bool HasFriend() const { return !Friends.empty(); }
    [[nodiscard]] bool HasFriendRequest() const { return !FriendRequests.empty(); }
    // Pointers into the lists, valid until the lists change; null when absent.
    [[nodiscard]] Friend* FindFriend(const std::string& id);
    [[nodiscard]] Friend* FindFriendById(const std::string& id) { return FindFriend(id); }
    [[nodiscard]] FriendRequest* FindRequestFriend(const std::string& id);

    // True after both lists loaded, in either order; false at a failure.
    void InitService(InitCallback callback) override;
    void ResetService() override;
    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;

private:
    void AddRequest(const FriendRequest& request);
    void AddFriend(const Friend& friendData);
    void RemoveFriend(const std::string& friendId);
    void RemoveRequest(const std::string& requestId);

    std::vector<std::string> _requestSents;  // kept for the whole run, logouts included
};

}  // namespace krvo
