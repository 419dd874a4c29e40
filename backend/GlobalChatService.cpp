#include "backend/GlobalChatService.h"

#include "backend/MyQorvex.h"

namespace krvo {

GlobalChatService& GlobalChatService::Instance() {
    static GlobalChatService instance;
    return instance;
}

}  // namespace krvo
