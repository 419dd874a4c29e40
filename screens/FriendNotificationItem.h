// The toast that tells the player someone became their friend: name, level and avatar, and a
// close button. Main thread only; the notification host's object owns it.
#pragma once

#include "backend/FriendManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/NotificationItem.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class FriendNotificationItem : public NotificationItem {
public:
    void SetData(const Friend& friendData);

    // What the template sets.
    void SetParts(engine::Text* name, AvatarBox* avatar, engine::Button* close, LevelBox* level) {
        _nameText = name;
        _avatar = avatar;
        _closeButton = close;
        _levelBox = level;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<LevelBox> _levelBox;
};

}  // namespace krvo
