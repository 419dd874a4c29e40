#include "screens/ProfilePopup.h"

#include <string>

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void ProfilePopup::ShowPopup(const Account& account, float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(PROFILE_POPUP), engine::Args().Set("account", account),
                              delay);
    }
}

void ProfilePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const Account* account = table != nullptr ? table->TryGet<Account>("account") : nullptr;
    _account = account != nullptr ? std::optional<Account>(*account) : std::nullopt;
}

}  // namespace krvo
