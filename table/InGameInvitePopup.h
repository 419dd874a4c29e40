// The table's invite popup: the player's friends, online ones first, each with an invite
// button; an empty note without friends. Main thread only; the popup controller owns it, and it
// owns its rows.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/FriendInviteItem.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class InGameInvitePopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view NAME = "InGameInvitePopup";

    // Null without a popup controller.
    static BasePopup* ShowPopup();

    // What the template sets; the row template is a hidden child of the list.
    struct Parts {
        engine::SceneObject* hasData = nullptr;
        engine::SceneObject* noData = nullptr;
        FriendInviteItem* baseFriendInviteItem = nullptr;
        engine::RectTransform* contain = nullptr;
    };
    void SetParts(const Parts& parts);

    // The rows made, in list order.
    [[nodiscard]] std::vector<FriendInviteItem*> Rows() const;
    [[nodiscard]] bool IsEmptyShown() const;

protected:
    void OnShow(const PopupData& data) override;

private:
    engine::Ref<engine::SceneObject> _hasData;
    engine::Ref<engine::SceneObject> _noData;
    engine::Ref<FriendInviteItem> _baseFriendInviteItem;
    engine::Ref<engine::RectTransform> _contain;
    std::vector<engine::Ref<FriendInviteItem>> friends;
};

}  // namespace krvo
