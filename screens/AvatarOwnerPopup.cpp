/*
 * Draws the player's own avatar and buys a new look through AvatarService. OnShow takes over the
 * service's cached data and asks for it only when there is none; OnClickChange checks the gems and
 * sends the renewal. Both requests lock the button through SetLocked, and their answers pass
 * StillOpen before they touch the popup. ShowInfo redraws from MyAccount and _avatarInfo, so both
 * must be up to date before it is called.
 */
#include "screens/AvatarOwnerPopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "platform/engine/Args.h"
#include "screens/AccountPopupSupport.h"
#include "screens/SocialLinks.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* AvatarOwnerPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    return controller->ShowPopup(std::string(NAME_POPUP), engine::Args(),
                                 PopupController::DEFAULT_DELAY);
}

void AvatarOwnerPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(NAME_POPUP);
    }
}

void AvatarOwnerPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    _avatarInfo = AvatarService::Instance().AvatarInfoData;
    // Drawn before any loading, so the name and avatar show at once, with a price of 0 until the
    // answer comes.
    ShowInfo();
    if (_avatarInfo) {
        return;
    }
    SetLocked(true);
    engine::Ref<AvatarOwnerPopup> self(this);
    AvatarService::Instance().GetAvatarInfo(
        [self](const AvatarService::AvatarInfo& info) {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            self->_avatarInfo = info;
            self->SetLocked(false);
            self->ShowInfo();
        },
        {});
}

void AvatarOwnerPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* change = _changeButton.Get()) {
        _subscriptions.Add(change->OnClick.Subscribe([this] { OnClickChange(); }));
    }
}

void AvatarOwnerPopup::ShowInfo() {
    const Account& me = AccountManager::Instance().MyAccount;
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(me);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(me.name);
    }
    if (GemBox* price = _chipBox.Get()) {
        price->UpdateData(_avatarInfo ? _avatarInfo->cost : 0);
    }
}

// OnClickChange tests _busy itself, so no second purchase starts while one is under way, even
// without a button part.
void AvatarOwnerPopup::SetLocked(bool locked) {
    _busy = locked;
    if (engine::Button* change = _changeButton.Get()) {
        change->SetInteractable(!locked);
    }
}

void AvatarOwnerPopup::OnClickChange() {
    if (_busy || !_avatarInfo) {
        return;
    }
    // The price is in gems, and the backend charges it.
    if (AccountManager::Instance().MyAccount.gem < _avatarInfo->cost) {
        // Reached only below the price: with a cost of 50, 49 gems end here and 50 go on to Renew.
        SocialLinks::ShowNotEnoughGem();
        return;
    }
    SetLocked(true);
    engine::Ref<AvatarOwnerPopup> self(this);
    AvatarService::Instance().Renew(
        [self](const AvatarService::AvatarInfo& info) {
            // Runs before the StillOpen test, since the renewal has gone through and the account
            // needs its new skin even when the popup is closed by now.
            AccountManager::Instance().SetSkin(info.skin);
            if (!account_popup::StillOpen(self)) {
                return;
            }
            self->_avatarInfo = info;
            self->SetLocked(false);
            self->ShowInfo();
        },
        [self](const std::string&) {
            if (account_popup::StillOpen(self)) {
                self->SetLocked(false);
            }
        });
}

}  // namespace krvo
