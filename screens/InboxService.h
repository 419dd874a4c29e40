// The inbox service (placeholder until the popups land).
#pragma once

#include <functional>

#include "backend/BaseServiceManager.h"
#include "backend/QxData.h"

namespace krvo {

class InboxService : public BaseServiceManager {
public:
    static InboxService& Instance() {
        static InboxService instance;
        return instance;
    }
    void GetInboxAll(std::function<void()> /*callback*/,
                     std::function<void(const QxData&)> /*errorCallback*/) {}
};

}  // namespace krvo
