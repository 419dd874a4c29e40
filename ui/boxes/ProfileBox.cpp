/*
 * Draws the account on init and after each update, and opens the profile on a click. The first
 * draw and the click ask MyAccount, while an update is drawn from the account it brings.
 */
#include "ui/boxes/ProfileBox.h"

#include "backend/AccountManager.h"
#include "foundation/StringUtils.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {
namespace {

// The signed-in player's account, none before the first sign-in.
std::optional<Account> MyAccount() {
    // The manager holds an account object even when nobody is signed in, so the id decides whether
    // it counts as one.
    const Account& mine = AccountManager::Instance().MyAccount;
    return mine.id ? std::optional<Account>(mine) : std::nullopt;
}

}  // namespace

void ProfileBox::OnInit() {
    BaseView::OnInit();
    UpdateProfile(MyAccount());
}

void ProfileBox::OnAddEvent() {
    BaseView::OnAddEvent();
    // The handler captures this and must not outlive the view; _subscriptions holds it together
    // with the button's.
    _subscriptions.Add(AccountManager::Instance().UpdateMyAccountHandler.Subscribe(
        [this](const Account& account) { UpdateProfile(account); }));
    if (engine::Button* button = _profileButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickProfile(); }));
    }
}

void ProfileBox::UpdateProfile(const std::optional<Account>& account) {
    engine::Text* name = _nameText.Get();
    // Without an account only the name changes; the avatar is left as it was.
    if (!account) {
        if (name) {
            name->SetText("...");
        }
        return;
    }
    if (name) {
        name->SetText(StringUtils::CutString(account->name, NAME_LENGTH));
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(*account);
    }
}

void ProfileBox::OnClickProfile() {
    // The account is read again at click time, so the current one is opened and a click before
    // sign-in does nothing.
    if (std::optional<Account> mine = MyAccount()) {
        ProfileHelper::ShowProfile(*mine);
    }
}

}  // namespace krvo
