/*
 * Gives the counter its start value first, then the target with a duration.
 */
#include "minigames/TestLuckyTicket.h"

namespace krvo {

void TestLuckyTicket::OnFirstFrame() {
    if (LuckyTicketChipValue* value = _chipValue.Get()) {
        value->SetData(FROM);
        value->SetData(TO, DURATION);
    }
}

}  // namespace krvo
