// The profile of another player (from a seat, a leaderboard row or a friend): the full
// profile's parts with the friend request, mute and unmute (at a table only), report, VIP,
// rankings and, for staff, the copy-id button and the admin opener. The opener may hide the
// friend and report buttons; the button row hides when none of its buttons shows.
// Main thread only; the popup controller owns the open popup.
#pragma once

#include <string_view>

#include "economy/VipWidgets.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/OpenAdminPanelButton.h"
#include "screens/ProfilePopup.h"
#include "ui/boxes/RankingBox.h"

namespace krvo {

class MiniProfilePopup : public ProfilePopup {
public:
    static constexpr std::string_view MINI_PROFILE_POPUP = "MiniProfilePopup";

    // Opens "Popups/MiniProfilePopup" with {"account", "allowAddFriend", "allowReport"};
    // reports nothing to the caller.
    static void ShowMiniPopup(const Account& account, bool allowAddFriend, bool allowReport,
                              float delay = 0.3f);

    // What the template sets.
    struct MiniParts {
        engine::Button* mute = nullptr;
        engine::Button* unmute = nullptr;
        engine::Button* report = nullptr;
        engine::Button* addFriend = nullptr;
        engine::Button* copyId = nullptr;
        engine::SceneObject* bottom = nullptr;
        OpenAdminPanelButton* adminOpener = nullptr;
        VipBox* vip = nullptr;
        RankingBox* ranking = nullptr;
    };
    void SetMiniParts(const MiniParts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void UpdateMuteButtons();
    void UpdateFriendButton();
    void OnClickAddFriend();
    void OnClickMute(bool mute);
    void OnClickCopyId();

    engine::Ref<engine::Button> _muteButton;
    engine::Ref<engine::Button> _unmuteButton;
    engine::Ref<engine::Button> _reportButton;
    engine::Ref<engine::Button> _addFriendButton;
    engine::Ref<engine::Button> _copyIdButton;
    engine::Ref<engine::SceneObject> bottom;
    engine::Ref<OpenAdminPanelButton> _openAdminPanelButton;
    engine::Ref<VipBox> _vipBox;
    engine::Ref<RankingBox> _rankingBox;
    bool allowAddFriend = false;
    bool allowReport = false;
};

}  // namespace krvo
