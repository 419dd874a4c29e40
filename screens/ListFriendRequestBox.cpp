/*
 * Keeps one cloned row per pending request in step with FriendManager. Show drops the old rows and
 * builds the list anew, while the add and remove events change one row each. The rows are kept in
 * _friendRequests, which Clear, Rows and the removal walk. UpdateEmpty asks the manager whether
 * requests remain and does not count the rows.
 */
#include "screens/ListFriendRequestBox.h"

#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "screens/FriendRequestItem.h"

namespace krvo {

void ListFriendRequestBox::SetParts(const Parts& parts) {
    _noDataObject = parts.noData;
    hasDataObject = parts.hasData;
    _baseFriendRequestItem = parts.baseItem;
    _friendRequestContain = parts.contain;
}

void ListFriendRequestBox::OnCreate() {
    BaseComponent::OnCreate();
    // Hidden, as it serves only as the source of the clones.
    if (FriendRequestItem* base = _baseFriendRequestItem.Get()) {
        base->Object().SetActive(false);
    }
}

void ListFriendRequestBox::UpdateEmpty() {
    const bool has = FriendManager::Instance().HasFriendRequest();
    if (engine::SceneObject* noData = _noDataObject.Get()) {
        noData->SetActive(!has);
    }
    if (engine::SceneObject* hasData = hasDataObject.Get()) {
        hasData->SetActive(has);
    }
}

// Stores the new row itself, so callers need not; without a base row it stores nothing and returns
// null.
FriendRequestItem* ListFriendRequestBox::AddRow(const FriendRequest& request) {
    FriendRequestItem* base = _baseFriendRequestItem.Get();
    if (base == nullptr) {
        return nullptr;
    }
    FriendRequestItem* row = EngineUtils::Clone(*base, _friendRequestContain.Get());
    row->Object().SetName("FriendRequestItem_" + request.id);
    row->SetData(request);
    _friendRequests.emplace_back(row);
    return row;
}

void ListFriendRequestBox::Show() {
    // Without this a second Show would list the same requests twice.
    Clear();
    UpdateEmpty();
    for (const FriendRequest& request : FriendManager::Instance().FriendRequests) {
        AddRow(request);
    }
    Object().SetActive(true);
}

void ListFriendRequestBox::Hide() {
    Object().SetActive(false);
    Clear();
}

void ListFriendRequestBox::Clear() {
    for (const auto& row : _friendRequests) {
        // Rows already destroyed elsewhere are skipped and only their Refs dropped.
        if (EngineUtils::MonoAlive(row)) {
            row->Dispose();
        }
    }
    _friendRequests.clear();
}

std::vector<FriendRequestItem*> ListFriendRequestBox::Rows() const {
    std::vector<FriendRequestItem*> rows;
    for (const auto& row : _friendRequests) {
        if (EngineUtils::MonoAlive(row)) {
            // The pointers are borrowed: a later Clear or the removal of the request disposes the
            // row behind them.
            rows.push_back(row.Get());
        }
    }
    return rows;
}

void ListFriendRequestBox::OnAddEvent() {
    FriendManager& friends = FriendManager::Instance();
    _subscriptions.Add(friends.AddFriendRequestHandler.Subscribe([this](const FriendRequest& r) {
        AddRow(r);
        UpdateEmpty();
    }));
    _subscriptions.Add(
        friends.RemoveFriendRequestHandler.Subscribe([this](const FriendRequest& removed) {
            for (auto it = _friendRequests.begin(); it != _friendRequests.end(); ++it) {
                // Matches by request id; the alive check comes first, because a destroyed row has
                // no data to read.
                if (EngineUtils::MonoAlive(*it) && (*it)->Data().id == removed.id) {
                    (*it)->Dispose();
                    // The search ends with the erase, which invalidates the iterator.
                    _friendRequests.erase(it);
                    break;
                }
            }
            UpdateEmpty();
        }));
}

}  // namespace krvo
