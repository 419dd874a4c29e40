#include "table/InGameInvitePopup.h"

#include "platform/engine/Log.h"

namespace krvo {

namespace {
int32_t& Count() {
    static int32_t count = 0;
    return count;
}
}  // namespace

void InGameInvitePopup::ShowPopup() {
    ++Count();
    engine::Log::Info("invite popup asked");
}

int32_t InGameInvitePopup::Requests() {
    return Count();
}

}  // namespace krvo
