#include "minigames/LuckyTicketService.h"

namespace krvo {

LuckyTicketService& LuckyTicketService::Instance() {
    static LuckyTicketService instance;
    return instance;
}

}  // namespace krvo
