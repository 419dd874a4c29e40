// The friend list of the friends scene's first tab: the friend manager's friends, online ones
// first, kept up to date by its add and remove events, with an empty state and the invite
// button that opens the share sheet. Main thread only; the scene owns the box, its content
// object owns the rows.
#pragma once

#include <vector>

#include "backend/FriendManager.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/FriendItem.h"
#include "ui/buttons/ITabContent.h"

namespace krvo {

class ListFriendBox : public BaseComponent, public ITabContent {
public:
    void Show() override;
    void Hide() override;
    [[nodiscard]] std::vector<FriendItem*> Rows() const;

    struct Parts {
        engine::SceneObject* noData = nullptr;
        engine::SceneObject* hasData = nullptr;
        FriendItem* baseItem = nullptr;
        engine::SceneObject* contain = nullptr;
        engine::Button* invite = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnCreate() override;
    void OnAddEvent() override;

private:
    void UpdateEmpty();
    FriendItem* AddRow(const Friend& friendData);
    void Clear();

    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> hasDataObject;
    engine::Ref<FriendItem> _baseFriendItem;
    engine::Ref<engine::SceneObject> _friendContain;
    engine::Ref<engine::Button> _inviteButton;
    std::vector<engine::Ref<FriendItem>> _friends;
};

}  // namespace krvo
