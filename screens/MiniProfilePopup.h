// The short profile of another player, with an add-friend and a report button that the opener
// may hide. For now it only takes its account and hides the buttons; its views and the buttons'
// actions are still to be completed. Main thread only; the popup controller owns the open popup.
#pragma once

#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class MiniProfilePopup : public BasePopup {
public:
    static constexpr std::string_view MINI_PROFILE_POPUP = "MiniProfilePopup";

    // Opens "Popups/MiniProfilePopup" with {"account", "allowAddFriend", "allowReport"};
    // reports nothing to the caller.
    static void ShowMiniPopup(const Account& account, bool allowAddFriend, bool allowReport,
                              float delay = 0.3f);

    [[nodiscard]] const std::optional<Account>& ShownAccount() const { return _account; }

    // What the template sets.
    void SetButtons(engine::Button* addFriend, engine::Button* report) {
        _addFriendButton = addFriend;
        _reportButton = report;
    }

protected:
    void OnShow(const PopupData& data) override;

private:
    std::optional<Account> _account;
    engine::Ref<engine::Button> _addFriendButton;
    engine::Ref<engine::Button> _reportButton;
};

}  // namespace krvo
