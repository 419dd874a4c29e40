/*
 * Passes the account's chip and gem balances to whichever of the two boxes exists.
 */
#include "economy/AgencySatisticsBox.h"

namespace krvo {

void AgencySatisticsBox::SetData(const Account& account) {
    if (ChipBox* chips = _chipBox.Get())
        chips->UpdateData(account.chip);
    if (GemBox* gems = _gemBox.Get())
        gems->UpdateData(account.gem);
}

}  // namespace krvo
