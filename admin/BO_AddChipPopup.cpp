/*
 * Supplies the chip half of the balance popup: the preview goes to a ChipBox and the request to
 * Account_ChangeChip. The amount is passed on unchanged in both, so its sign reaches the server.
 */
#include "admin/BO_AddChipPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_PopupOpen.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

BO_AddChipPopup* BO_AddChipPopup::ShowPopup(const std::string& accountId, Handler handler) {
    return BO_PopupOpen::Show<BO_AddChipPopup>(NAME_POPUP, Table(accountId, std::move(handler)));
}

void BO_AddChipPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

// Without a box the preview is skipped, and Send still works.
void BO_AddChipPopup::ShowAmount(int64_t amount) {
    if (ChipBox* box = _chipBox.Get()) {
        box->UpdateData(amount);
    }
}

void BO_AddChipPopup::Send(const std::string& accountId, int64_t amount, bool isShop, bool isVip,
                           int64_t vipPoint, std::function<void()> done,
                           std::function<void(const std::string&)> failed) {
    BO_AdminService::Instance().Account_ChangeChip(accountId, amount, isShop, isVip, vipPoint,
                                                   std::move(done), std::move(failed));
}

}  // namespace krvo
