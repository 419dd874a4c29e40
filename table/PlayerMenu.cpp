/*
 * Ties the object's active state to the held record pointer, so a null record means a hidden menu.
 */
#include "table/PlayerMenu.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void PlayerMenu::OnInit() {
    BaseView::OnInit();
    // A record already set by Show leaves the object active.
    if (_playerInfo == nullptr) {
        Object().SetActive(false);
    }
}

void PlayerMenu::Show(PlayerInfo* info) {
    _playerInfo = info;
    Object().SetActive(info != nullptr);
}

void PlayerMenu::Close() {
    _playerInfo = nullptr;
    Object().SetActive(false);
}

}  // namespace krvo
