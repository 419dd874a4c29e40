/*
 * Loads one slot into _rememberData at init, switches between the filled and empty looks, and
 * passes that same copy to the login popup on a tap.
 */
#include "screens/RememberPopupItem.h"

#include "foundation/LanguageManager.h"
#include "screens/LoginUserPopup.h"

namespace krvo {

void RememberPopupItem::OnInit() {
    _rememberData = RememberAccountService::Instance().GetRememberAccount(_id);
    const bool empty = RememberAccountService::CheckEmpty(_rememberData);
    if (engine::SceneObject* noData = _noDataObject.Get()) {
        noData->SetActive(empty);
    }
    if (engine::SceneObject* hasData = _hasDataObject.Get()) {
        hasData->SetActive(!empty);
    }
    if (empty) {
        return;
    }
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(LanguageManager::Get(RememberAccountService::Name(_id)));
    }
    if (engine::Text* username = _usernameText.Get()) {
        username->SetText(_rememberData.username);
    }
}

void RememberPopupItem::OnAddEvent() {
    if (engine::Button* open = _openButton.Get()) {
        // The record is read at the tap, not at subscription; an empty slot is passed on too, with
        // its id set.
        _subscriptions.Add(
            open->OnClick.Subscribe([this] { LoginUserPopup::ShowPopup(_rememberData); }));
    }
}

}  // namespace krvo
