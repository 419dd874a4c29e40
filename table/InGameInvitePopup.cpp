/*
 * Fills the invite list when the popup opens, with one clone of the row template for each friend,
 * and switches between the list and the empty note.
 */
#include "table/InGameInvitePopup.h"

#include <string>

#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "table/FriendInviteItem.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* InGameInvitePopup::ShowPopup() {
    PopupController* popups = PopupController::Instance();
    return popups != nullptr ? popups->ShowPopup(std::string(NAME)) : nullptr;
}

void InGameInvitePopup::SetParts(const Parts& parts) {
    _hasData = parts.hasData;
    _noData = parts.noData;
    _baseFriendInviteItem = parts.baseFriendInviteItem;
    _contain = parts.contain;
}

// Gives the rows in the order they stand in the list, which can differ from the friend list's
// order. The template is left out by identity, not by being hidden.
std::vector<FriendInviteItem*> InGameInvitePopup::Rows() const {
    std::vector<FriendInviteItem*> rows;
    if (const engine::RectTransform* contain = _contain.Get()) {
        for (engine::SceneObject* child : contain->Object().Children()) {
            auto* row = child->GetComponent<FriendInviteItem>();
            if (row != nullptr && row != _baseFriendInviteItem.Get()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

bool InGameInvitePopup::IsEmptyShown() const {
    const engine::SceneObject* empty = _noData.Get();
    return empty != nullptr && empty->ActiveSelf();
}

void InGameInvitePopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const FriendInviteItem* base = _baseFriendInviteItem.Get();
    engine::RectTransform* contain = _contain.Get();
    const std::vector<Friend>& list = FriendManager::Instance().Friends;
    if (base != nullptr && contain != nullptr) {
        // Friends A (online), B (offline), C (online) and D (offline) end up as C, A, B, D: online
        // ones in reverse of the friend list, offline ones in its order.
        for (const Friend& f : list) {
            FriendInviteItem* row = EngineUtils::Clone(*base, &contain->Object());
            row->UpdateData(f);
            // Each new online row goes first, each new offline row last.
            if (f.isOnline) {
                row->Object().SetAsFirstSibling();
            } else {
                row->Object().SetAsLastSibling();
            }
            // Kept in the friend list's order, not the order of display.
            friends.emplace_back(row);
        }
    }
    // Both switches go by the friend list, not by the rows made, so they are right even when the
    // template is missing.
    if (engine::SceneObject* empty = _noData.Get()) {
        empty->SetActive(list.empty());
    }
    if (engine::SceneObject* shown = _hasData.Get()) {
        shown->SetActive(!list.empty());
    }
}

}  // namespace krvo
