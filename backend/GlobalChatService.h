// The world chat service: the chat rooms, their messages and the one-time greeting. So far a
// registered service with no behaviour of its own; the world chat screens complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class GlobalChatService : public BaseServiceManager {
public:
    [[nodiscard]] static GlobalChatService& Instance();
};

}  // namespace krvo
