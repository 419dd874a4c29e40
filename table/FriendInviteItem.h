// One friend in the table's invite list: name, avatar and level (looked up by account), the
// online mark, and an invite button while the friend is online and at no table; it follows the
// friend's online and table status. The popup owns its rows. Main thread only.
#pragma once

#include "backend/FriendManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class AvatarBox;
class LevelBox;

class FriendInviteItem : public BaseView {
public:
    // What the template sets.
    struct Parts {
        engine::Text* nameText = nullptr;
        AvatarBox* avatar = nullptr;
        LevelBox* levelBox = nullptr;
        engine::Button* inviteButton = nullptr;
        engine::SceneObject* sentObject = nullptr;
        engine::SceneObject* onlineObject = nullptr;
    };
    void SetParts(const Parts& parts);

    void UpdateData(const Friend& friendData);
    void UpdateStatus();
    // Only while the friend is at no table: sends the invitation and marks it sent.
    void Invite();
    [[nodiscard]] const Friend& FriendData() const { return _friendData; }
    [[nodiscard]] bool IsInviteShown() const;
    [[nodiscard]] bool IsSentShown() const;
    [[nodiscard]] engine::Button* InviteButton() const { return _inviteButton.Get(); }

protected:
    void OnAddEvent() override;

private:
    void OnFriendChanged(const Friend& changed);

    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<engine::Button> _inviteButton;
    engine::Ref<engine::SceneObject> _sentObject;
    engine::Ref<engine::SceneObject> _onlineObject;
    Friend _friendData;
};

}  // namespace krvo
