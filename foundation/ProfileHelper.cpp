/*
 * Routes a request to see a player either to the full profile popup, using the account already
 * held, or to the mini popup once the account has been fetched.
 */
#include "foundation/ProfileHelper.h"

#include "backend/AccountManager.h"
#include "foundation/StringUtils.h"
#include "screens/MiniProfilePopup.h"
#include "screens/ProfilePopup.h"

namespace krvo {

void ProfileHelper::ViewProfile(const std::string& accountId, bool allowAddFriend,
                                bool allowReport) {
    AccountManager& accounts = AccountManager::Instance();
    // Without an own id the comparison is skipped, and every id takes the mini route.
    if (accounts.MyAccount.id && accountId == *accounts.MyAccount.id) {
        ProfilePopup::ShowPopup(accounts.MyAccount);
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
                MiniProfilePopup::ShowMiniPopup(*account, allowAddFriend, allowReport);
            }
        },
        [](const std::string&) {});
}

std::string ProfileHelper::CutName(std::string_view name) {
    return StringUtils::CutString(name, NAME_LENGTH);
}

}  // namespace krvo
