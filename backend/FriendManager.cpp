#include "backend/FriendManager.h"

#include <memory>

#include "backend/MyQorvex.h"

namespace krvo {

FriendManager& FriendManager::Instance() {
    static FriendManager instance;
    return instance;
}

void FriendManager::InitService(InitCallback callback) {
    auto successes = std::make_shared<int>(0);
    auto onSuccess = [callback, successes](const QorvexResponse&) {
        if (++*successes == 2)
            callback(true);
    };
    auto onError = [callback](const std::string&) {
        callback(false);
    };
    MyQorvex::LogEventRequest_friend_get friends;
    SendRequest(friends, onSuccess, onError);
    MyQorvex::LogEventRequest_friend_request_get requests;
    SendRequest(requests, onSuccess, onError);
}

}  // namespace krvo
