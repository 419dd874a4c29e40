/*
 * Opens the popup through the controller and fills it from the signed-in account each time it is
 * shown. ShowPopup passes no data, since OnShow reads the account from AccountManager itself.
 */
#include "screens/LevelUpPopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void LevelUpPopup::ShowPopup() {
    // Without a controller the call does nothing.
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(LEVEL_UP_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

void LevelUpPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const Account& account = AccountManager::Instance().MyAccount;
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(account);
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->UpdateData(account.experience.level);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    // The level replaces [LEVEL] in the localised text: at level 12, a text "Level [LEVEL]" would
    // become "Level 12".
    if (engine::Text* content = _contentText.Get()) {
        content->SetText(engine::text::ReplaceAll(LanguageManager::Get("level_up_content"),
                                                  "[LEVEL]",
                                                  std::to_string(account.experience.level)));
    }
}

}  // namespace krvo
