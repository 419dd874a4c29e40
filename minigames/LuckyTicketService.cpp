#include "minigames/LuckyTicketService.h"

#include "platform/engine/RunScope.h"

namespace krvo {

LuckyTicketService& LuckyTicketService::Instance() {
    static engine::RunLocal<LuckyTicketService> instance;
    return instance.Get();
}

}  // namespace krvo
