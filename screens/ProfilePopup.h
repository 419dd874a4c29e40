// The full profile of a player (opened for the signed-in player's own account). For now it only
// takes the account it is opened with; its views are still to be completed.
// Main thread only; the popup controller owns the open popup.
#pragma once

#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ProfilePopup : public BasePopup {
public:
    static constexpr std::string_view PROFILE_POPUP = "ProfilePopup";

    // Opens "Popups/ProfilePopup" with {"account"}; reports nothing to the caller.
    static void ShowPopup(const Account& account, float delay = 0.3f);

    // The account the popup shows; none before its show step ran.
    [[nodiscard]] const std::optional<Account>& ShownAccount() const { return _account; }

protected:
    void OnShow(const PopupData& data) override;

private:
    std::optional<Account> _account;
};

}  // namespace krvo
