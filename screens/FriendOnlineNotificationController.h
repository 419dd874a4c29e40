// The host of the friend-online toast: when a friend comes online and no toast of its own is on
// screen, shows one; a friend coming online meanwhile gets none. The first instance is kept
// across scene loads; a later copy destroys itself. Main thread only; the toast is a child of
// the host's object.
#pragma once

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Ref.h"
#include "screens/FriendOnlineNotificationItem.h"

namespace krvo {

class FriendOnlineNotificationController
    : public SingletonTemplateBaseView<FriendOnlineNotificationController> {
public:
    static constexpr int SORTING_ORDER = 24;

    // The app's host on a persistent overlay canvas with its toast template; the existing
    // instance when there is one.
    static FriendOnlineNotificationController* Place();

    [[nodiscard]] FriendOnlineNotificationItem* Current() const { return current.Get(); }

    // What the template sets: an inactive child of the host.
    void SetBaseItem(FriendOnlineNotificationItem* item) { _baseNotificationItem = item; }

protected:
    void OnCreate() override;
    void OnAddEvent() override;

private:
    engine::Ref<FriendOnlineNotificationItem> _baseNotificationItem;
    engine::Ref<FriendOnlineNotificationItem> current;
};

}  // namespace krvo
