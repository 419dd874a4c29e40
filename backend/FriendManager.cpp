/*
 * Keeps the friend list and the received requests in step with two sources: replies to the
 * player's own actions and messages pushed by the backend. Full loads replace a list whole and
 * raise no event here, while single changes from either source go through the same add and remove
 * helpers. These ignore an unknown or already listed id, so a change reported by both a reply and
 * a push raises its event once. Events are raised after the list has changed.
 */
#include "backend/FriendManager.h"

#include <algorithm>
#include <memory>

#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/ReplyReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

FriendManager& FriendManager::Instance() {
    static engine::RunLocal<FriendManager> instance;
    return instance.Get();
}

void FriendManager::GetFriends(std::function<void(const std::vector<Friend>&)> callback,
                               ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_friend_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            // Read whole before anything changes, so a bad reply leaves the list as it was.
            auto maxSlot = ReplyReader::ReadOptional<int32_t>(data, "maxSlot");
            auto friends = ReplyReader::Read<std::vector<Friend>>(data, "friends");
            // A reply without maxSlot keeps the value known so far.
            MaxSlot = maxSlot.value_or(MaxSlot);
            Friends = std::move(friends);
            if (callback)
                callback(Friends);
        },
        std::move(errorCallback));
}

void FriendManager::GetRequestFriends(
    std::function<void(const std::vector<FriendRequest>&)> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_friend_request_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            // The reply is read completely before the assignment, so the old list is replaced only
            // by a finished one.
            FriendRequests = ReplyReader::Read<std::vector<FriendRequest>>(ScriptData(response),
                                                                           "friendRequests");
            if (callback)
                callback(FriendRequests);
        },
        std::move(errorCallback));
}

void FriendManager::SendRequestFriend(const std::string& id, std::function<void()> callback,
                                      ErrorCallback errorCallback) {
    if (std::find(_requestSents.begin(), _requestSents.end(), id) != _requestSents.end())
        return;
    // Noted before the send, not in the reply, so a second tap while the request is still on its
    // way is stopped too.
    _requestSents.push_back(id);
    MyQorvex::LogEventRequest_friend_request_send request;
    request.set_toUserId(id);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void FriendManager::SendRemoveFriend(const std::string& friendId, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_friend_remove request;
    request.set_friendId(friendId);
    // The friend leaves the list only once the reply is in. If friend_remove_msg got there first,
    // RemoveFriend finds nothing and raises no second event.
    SendRequest(
        request, [this, friendId](const QorvexResponse&) { RemoveFriend(friendId); },
        std::move(errorCallback));
}

void FriendManager::AcceptFriend(const std::string& requestFriendId) {
    MyQorvex::LogEventRequest_friend_request_accept request;
    request.set_friendRequestId(requestFriendId);
    SendRequest(request,
                [this, requestFriendId](const QorvexResponse& response) {
                    // The reply carries the new friend's full record, which the stored request
                    // lacks (online and table status).
                    auto friendData = ReplyReader::Read<Friend>(ScriptData(response), "friend");
                    // A friend's id is matched against the requests because a request's id is the
                    // requesting player's. If the request has gone meanwhile, for example through
                    // ResetService, the late reply adds nobody.
                    if (!FindRequestFriend(friendData.id))
                        return;
                    // Does nothing when friend_msg already added this player; the request is still
                    // removed afterwards. AddFriendHandler therefore runs while the request is
                    // still listed.
                    AddFriend(friendData);
                    RemoveRequest(requestFriendId);
                },
                {});
}

void FriendManager::DeclineRequest(const std::string& requestFriendId) {
    RemoveRequest(requestFriendId);
    MyQorvex::LogEventRequest_friend_request_decline request;
    request.set_friendRequestId(requestFriendId);
    request.Send({});
}

void FriendManager::SendGift(const std::vector<std::string>&, std::function<void()>,
                             ErrorCallback) {
    engine::Log::Error("need update");
}

bool FriendManager::IsFriend(const std::string& id) const {
    return std::any_of(Friends.begin(), Friends.end(), [&](const Friend& f) { return f.id == id; });
}

bool FriendManager::HasSendRequest(const std::string& id) const {
    // Also true for players who are friends already, so one test covers everybody who needs no new
    // request.
    return IsFriend(id) ||
           std::find(_requestSents.begin(), _requestSents.end(), id) != _requestSents.end();
}

Friend* FriendManager::FindFriend(const std::string& id) {
    auto it =
        std::find_if(Friends.begin(), Friends.end(), [&](const Friend& f) { return f.id == id; });
    return it == Friends.end() ? nullptr : &*it;
}

FriendRequest* FriendManager::FindRequestFriend(const std::string& id) {
    auto it = std::find_if(FriendRequests.begin(), FriendRequests.end(),
                           [&](const FriendRequest& r) { return r.id == id; });
    return it == FriendRequests.end() ? nullptr : &*it;
}

void FriendManager::InitService(InitCallback callback) {
    // One answer for the two loads: true once both arrived, false at the first failure, and
    // nothing for whatever comes after it.
    struct Progress {
        int successes = 0;
        bool answered = false;
    };
    // Shared by both handlers because the replies may arrive after InitService has returned; the
    // last handler to go frees it.
    auto progress = std::make_shared<Progress>();
    // The generic parameter lets one lambda serve both loads, whose callbacks take different list
    // types.
    auto onSuccess = [callback, progress](const auto&) {
        // The count moves only while no answer was given. If the friends load fails first, false
        // goes out, and a later success of the requests load stops at the first test.
        if (!progress->answered && ++progress->successes == 2) {
            progress->answered = true;
            if (callback)
                callback(true);
        }
    };
    auto onError = [callback, progress](const std::string&) {
        if (progress->answered)
            return;
        // Set before the callback runs, so a second failure finds the answer already given.
        progress->answered = true;
        if (callback)
            callback(false);
    };
    GetFriends(onSuccess, onError);
    GetRequestFriends(onSuccess, onError);
}

// Empties the lists without raising the remove events; pointers from FindFriend and
// FindRequestFriend are invalid afterwards.
void FriendManager::ResetService() {
    Friends.clear();
    FriendRequests.clear();
}

void FriendManager::AddRequest(const FriendRequest& request) {
    if (FindRequestFriend(request.id))
        return;
    // Inserting at the front shifts the whole vector, so pointers handed out earlier must not be
    // used after this.
    FriendRequests.insert(FriendRequests.begin(), request);
    AddFriendRequestHandler.Raise(request);
}

void FriendManager::AddFriend(const Friend& friendData) {
    if (FindFriend(friendData.id))
        return;
    Friends.insert(Friends.begin(), friendData);
    AddFriendHandler.Raise(friendData);
}

void FriendManager::RemoveFriend(const std::string& friendId) {
    auto it = std::find_if(Friends.begin(), Friends.end(),
                           [&](const Friend& f) { return f.id == friendId; });
    if (it == Friends.end())
        return;
    // Copied first because erase destroys the element, and handlers need the record of the friend
    // who has just left the list.
    Friend removed = *it;
    Friends.erase(it);
    RemoveFriendHandler.Raise(removed);
}

void FriendManager::RemoveRequest(const std::string& requestId) {
    auto it = std::find_if(FriendRequests.begin(), FriendRequests.end(),
                           [&](const FriendRequest& r) { return r.id == requestId; });
    if (it == FriendRequests.end())
        return;
    // Same order as in RemoveFriend: copy, erase, then raise, so handlers see HasFriendRequest()
    // already updated.
    FriendRequest removed = *it;
    FriendRequests.erase(it);
    RemoveFriendRequestHandler.Raise(removed);
}

void FriendManager::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    BaseServiceManager::OnQorvex_MessageHandler(key, message);
    static const char* const keys[] = {"friend_request_msg", "friend_msg",
                                       "friend_online_status_msg", "friend_table_status_msg",
                                       "friend_remove_msg"};
    // Other keys leave here quietly, before the data check, so a message meant for another service
    // logs no error for having no data.
    if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }))
        return;
    if (message.data.IsNothing() || !message.data.Node().is_object()) {
        engine::Log::Error("[FriendManager] " + key + " without data");
        return;
    }
    const QxData& data = message.data;
    if (key == "friend_request_msg") {
        // A request from a player already in the list is dropped by AddRequest; the older record
        // stays.
        AddRequest(QorvexHelper::ConvertTo<FriendRequest>(data));
    } else if (key == "friend_msg") {
        AddFriend(QorvexHelper::ConvertTo<Friend>(data));
    } else if (key == "friend_online_status_msg") {
        Friend* listed = FindFriend(data.GetString("friendId").value_or(""));
        if (!listed)
            return;
        // Read straight from the message into the listed friend, so the event below passes the
        // updated record.
        listed->isOnline = ReplyReader::Read<bool>(data, "isOnline");
        UpdateOnlineStatusFriendHandler.Raise(*listed);
    } else if (key == "friend_table_status_msg") {
        Friend* listed = FindFriend(data.GetString("friendId").value_or(""));
        if (!listed)
            return;
        // Each status replaces all three fields, and an absent one becomes empty. A message with
        // only friendId therefore clears the table, which is how a friend reads as not at a table.
        listed->tableId = ReplyReader::ReadOptional<std::string>(data, "tableId").value_or("");
        listed->gameType = ReplyReader::ReadOptional<std::string>(data, "gameType").value_or("");
        listed->tableType = ReplyReader::ReadOptional<std::string>(data, "tableType").value_or("");
        UpdateTableStatusFriendHandler.Raise(*listed);
    } else {
        // Reached only by friend_remove_msg, since the key filter above let five keys through and
        // four have their own branch. A new key added to that filter needs its own branch, or it
        // would remove a friend.
        RemoveFriend(data.GetString("friendId").value_or(""));
    }
}

}  // namespace krvo
