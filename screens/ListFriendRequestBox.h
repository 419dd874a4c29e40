// The friend-request list: the friend manager's pending requests in its order, new ones at the
// end, a row gone when its request is removed, with an empty state. Main thread only; the
// scene owns the box, its content object owns the rows.
#pragma once

#include <vector>

#include "backend/FriendManager.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/FriendRequestItem.h"
#include "ui/buttons/ITabContent.h"

namespace krvo {

class ListFriendRequestBox : public BaseComponent, public ITabContent {
public:
    void Show() override;
    void Hide() override;
    [[nodiscard]] std::vector<FriendRequestItem*> Rows() const;

    struct Parts {
        engine::SceneObject* noData = nullptr;
        engine::SceneObject* hasData = nullptr;
        FriendRequestItem* baseItem = nullptr;
        engine::SceneObject* contain = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnCreate() override;
    void OnAddEvent() override;

private:
    void UpdateEmpty();
    FriendRequestItem* AddRow(const FriendRequest& request);
    void Clear();

    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> hasDataObject;
    engine::Ref<FriendRequestItem> _baseFriendRequestItem;
    engine::Ref<engine::SceneObject> _friendRequestContain;
    std::vector<engine::Ref<FriendRequestItem>> _friendRequests;
};

}  // namespace krvo
