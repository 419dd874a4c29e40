// The one toast host of the run: queues table invitations, friend requests and new friends as
// they arrive and, every 3 s, shows the first that can be shown and drops the rest of that
// pass; nothing shows before the web services are ready, for an agency account, or while a
// toast is on screen, and no invitation while the player sits at a table. The first instance is
// kept across scene loads; a later copy destroys itself. Main thread only; the toasts are
// children of the host's object.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/FriendNotificationItem.h"
#include "screens/FriendRequestNotificationItem.h"
#include "screens/InGameInviteNotificationItem.h"
#include "screens/NotificationItem.h"

namespace krvo {

class NotificationMessage : public SingletonTemplateBaseView<NotificationMessage> {
public:
    static constexpr float PASS_SECONDS = 3.0f;
    // Above the popups and the game messages.
    static constexpr int SORTING_ORDER = 25;

    enum class HangType : int32_t { InviteGame = 0, FriendRequest = 1, Friend = 2 };
    struct HangData {
        HangType type = HangType::InviteGame;
        std::any data;  // the event's record
    };

    // The app's host on a persistent overlay canvas, with the three toast templates; the
    // existing instance when there is one.
    static NotificationMessage* Place();

    [[nodiscard]] const std::vector<HangData>& Queue() const { return _hangDatas; }
    [[nodiscard]] NotificationItem* Current() const { return _current.Get(); }

    // What the template sets: inactive children of the host.
    void SetTemplates(InGameInviteNotificationItem* invite, FriendRequestNotificationItem* request,
                      FriendNotificationItem* newFriend) {
        _baseInGameInvite = invite;
        _baseFriendRequestItem = request;
        _baseFriendItem = newFriend;
    }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Routine RunLoop();
    void Pass();
    NotificationItem* ShowEntry(const HangData& entry);

    engine::Ref<InGameInviteNotificationItem> _baseInGameInvite;
    engine::Ref<FriendRequestNotificationItem> _baseFriendRequestItem;
    engine::Ref<FriendNotificationItem> _baseFriendItem;
    std::vector<HangData> _hangDatas;
    engine::Ref<NotificationItem> _current;
    int64_t _shown = 0;
};

}  // namespace krvo
