// The friend-request toast's holder: the toast and its root, for the scene to reach; no
// behaviour of its own. Main thread only; the toast's object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/FriendRequestNotificationItem.h"

namespace krvo {

class FriendRequestNotification : public engine::Component {
public:
    [[nodiscard]] FriendRequestNotificationItem* Item() const { return _friendRequestItem.Get(); }
    [[nodiscard]] engine::SceneObject* Root() const { return root.Get(); }

    // What the template sets.
    void SetParts(FriendRequestNotificationItem* item, engine::SceneObject* rootObject) {
        _friendRequestItem = item;
        root = rootObject;
    }

private:
    engine::Ref<FriendRequestNotificationItem> _friendRequestItem;
    engine::Ref<engine::SceneObject> root;
};

}  // namespace krvo
