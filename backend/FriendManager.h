// The player's friends and friend requests. So far it loads both lists at login as a required
// service ("friend_get" and "friend_request_get", sent together); the friend screens complete
// it. Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class FriendManager : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static FriendManager& Instance();
    // True after both loads succeeded; false at the first failure.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
