#include "screens/MiniProfilePopup.h"

#include <string>

#include "platform/engine/Args.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void MiniProfilePopup::ShowMiniPopup(const Account& account, bool allowAddFriend, bool allowReport,
                                     float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(MINI_PROFILE_POPUP),
                              engine::Args()
                                  .Set("account", account)
                                  .Set("allowAddFriend", allowAddFriend)
                                  .Set("allowReport", allowReport),
                              delay);
    }
}

void MiniProfilePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    const Account* account = table->TryGet<Account>("account");
    _account = account != nullptr ? std::optional<Account>(*account) : std::nullopt;
    if (engine::Button* addFriend = _addFriendButton.Get()) {
        addFriend->Object().SetActive(table->GetOr("allowAddFriend", false));
    }
    if (engine::Button* report = _reportButton.Get()) {
        report->Object().SetActive(table->GetOr("allowReport", false));
    }
}

}  // namespace krvo
