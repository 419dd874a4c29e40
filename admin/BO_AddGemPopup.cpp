/*
 * Supplies the gem half of the balance popup: the preview goes to a GemBox and the request to
 * Account_ChangeGem. The amount is passed on unchanged in both, so its sign reaches the server.
 */
#include "admin/BO_AddGemPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_PopupOpen.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

BO_AddGemPopup* BO_AddGemPopup::ShowPopup(const std::string& accountId, Handler handler) {
    return BO_PopupOpen::Show<BO_AddGemPopup>(NAME_POPUP, Table(accountId, std::move(handler)));
}

void BO_AddGemPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

// Without a box the preview is skipped, and Send still works.
void BO_AddGemPopup::ShowAmount(int64_t amount) {
    if (GemBox* box = _gemBox.Get()) {
        box->UpdateData(amount);
    }
}

void BO_AddGemPopup::Send(const std::string& accountId, int64_t amount, bool isShop, bool isVip,
                          int64_t vipPoint, std::function<void()> done,
                          std::function<void(const std::string&)> failed) {
    BO_AdminService::Instance().Account_ChangeGem(accountId, amount, isShop, isVip, vipPoint,
                                                  std::move(done), std::move(failed));
}

}  // namespace krvo
