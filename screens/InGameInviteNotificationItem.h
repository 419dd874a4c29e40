// The toast of a table invitation: the inviter once their account is read, and accept, which
// joins the card table through the table manager or the dice room through the room layer, and
// decline. Main thread only; the notification host's object owns it.
#pragma once

#include "backend/TableService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/NotificationItem.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

class InGameInviteNotificationItem : public NotificationItem {
public:
    void SetData(const TableService::IngameInviteMessage& message);
    [[nodiscard]] const TableService::IngameInviteMessage& Data() const {
        return _ingameInviteMessage;
    }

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
    void Accept();
    void Decline();
    // False when the invitation is refused here: nothing was joined and the toast stays.
    bool Join();

    engine::Ref<engine::Text> _nameText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _declineButton;
    engine::Ref<LevelBox> _levelBox;
    TableService::IngameInviteMessage _ingameInviteMessage;
    bool _answered = false;
};

}  // namespace krvo
