/*
 * Routes a request to see a player to one of the two callbacks in _popups, the own account
 * directly and others after a fetch through AccountManager.
 */
#include "ui/state/ProfileHelper.h"

#include "backend/AccountManager.h"
#include "foundation/StringUtils.h"

namespace krvo {

void ProfileHelper::ViewProfile(const std::string& accountId, bool allowAddFriend,
                                bool allowReport) {
    AccountManager& accounts = AccountManager::Instance();
    // The own id is optional and tested before it is read; without one, the request goes to the
    // fetch.
    if (accounts.MyAccount.id && accountId == *accounts.MyAccount.id) {
        ShowProfile(accounts.MyAccount);
        return;
    }
    ViewProfileMini(accountId, allowAddFriend, allowReport);
}

void ProfileHelper::ViewProfileMini(const std::string& accountId, bool allowAddFriend,
                                    bool allowReport) {
    AccountManager::Instance().GetAccount(
        accountId,
        [allowAddFriend, allowReport](const std::optional<Account>& account) {
            if (account) {
                // Tested when the account arrives, because calling an empty std::function throws.
                if (_popups.showMini) {
                    _popups.showMini(*account, allowAddFriend, allowReport);
                }
            }
        },
        [](const std::string&) {});
}

void ProfileHelper::ShowProfile(const Account& account) {
    if (_popups.showProfile) {
        _popups.showProfile(account);
    }
}

std::string ProfileHelper::CutName(std::string_view name) {
    return StringUtils::CutString(name, NAME_LENGTH);
}

}  // namespace krvo
