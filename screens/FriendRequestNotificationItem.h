// The toast of a friend request received: the requesting player once their account is read,
// and accept and decline, which answer the request and close the toast. Main thread only; the
// notification host's object owns it.
#pragma once

#include "backend/FriendManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/NotificationItem.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class FriendRequestNotificationItem : public NotificationItem {
public:
    void SetData(const FriendRequest& request);
    [[nodiscard]] const FriendRequest& Data() const { return _friendRequest; }

    // What the template sets.
    void SetParts(engine::Text* name, AvatarBox* avatar, engine::Button* accept,
                  engine::Button* decline, LevelBox* level) {
        _nameText = name;
        _avatar = avatar;
        _acceptButton = accept;
        _declineButton = decline;
        _levelBox = level;
    }

protected:
    void OnAddEvent() override;

private:
    void Answer(bool accept);

    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _declineButton;
    engine::Ref<LevelBox> _levelBox;
    FriendRequest _friendRequest;
    bool _answered = false;
};

}  // namespace krvo
