// The small card of a friend from the friend list: name, avatar and level (fetched), online and
// table status, and join (the friend's card table or dice room), remove and view-profile
// buttons. Main thread only; the popup controller owns it.
#pragma once

#include <optional>
#include <string_view>

#include "backend/FriendManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class FriendProfilePopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "FriendProfilePopup";
    static constexpr const char* CARD_GAME = "krvo";
    static constexpr const char* DICE_GAME = "baucua";

    // Opens "Popups/FriendProfilePopup" with the friend as its data.
    static void ShowPopup(const Friend& friendData);

    // What the template sets.
    struct Parts {
        engine::Button* viewProfile = nullptr;
        engine::Button* join = nullptr;
        engine::Button* remove = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Text* name = nullptr;
        LevelBox* level = nullptr;
        engine::Text* status = nullptr;
        engine::SceneObject* online = nullptr;
    };
    void SetParts(const Parts& parts);

    // Joins the friend's table as the join button's yes does: a card table by the table
    // manager after the level check, a dice room by the room layer, any other kind nothing.
    static void JoinFriend(const Friend& friendData);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickJoin();
    void OnClickRemove();
    void OnClickViewProfile();

    engine::Ref<engine::Button> _viewProfileButton;
    engine::Ref<engine::Button> _joinButton;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<engine::Text> _statusText;
    engine::Ref<engine::SceneObject> _onlineObject;
    std::optional<Friend> _friendData;
};

}  // namespace krvo
