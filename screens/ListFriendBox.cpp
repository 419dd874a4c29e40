/*
 * Keeps one cloned row per friend in step with FriendManager. Show rebuilds the rows from the
 * manager's list, and the add and remove events change single rows in between; all three call
 * UpdateEmpty to choose between the empty and the filled object. _friends holds the rows for
 * Clear, removal and Rows, in the order they were made, not the order on screen.
 */
#include "screens/ListFriendBox.h"

#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/services/Services.h"
#include "screens/FriendItem.h"

namespace krvo {

void ListFriendBox::SetParts(const Parts& parts) {
    _noDataObject = parts.noData;
    hasDataObject = parts.hasData;
    _baseFriendItem = parts.baseItem;
    _friendContain = parts.contain;
    _inviteButton = parts.invite;
}

void ListFriendBox::OnCreate() {
    BaseComponent::OnCreate();
    // The base row is only the pattern for the clones, so it is hidden.
    if (FriendItem* base = _baseFriendItem.Get()) {
        base->Object().SetActive(false);
    }
}

void ListFriendBox::UpdateEmpty() {
    // Asks the manager, not _friends, so the result does not depend on rows having been built.
    const bool has = FriendManager::Instance().HasFriend();
    if (engine::SceneObject* noData = _noDataObject.Get()) {
        noData->SetActive(!has);
    }
    if (engine::SceneObject* hasData = hasDataObject.Get()) {
        hasData->SetActive(has);
    }
}

// Makes and fills a row but does not put it in _friends; the caller must, or Clear and the remove
// event miss it. Returns null when there is no base row.
FriendItem* ListFriendBox::AddRow(const Friend& friendData) {
    FriendItem* base = _baseFriendItem.Get();
    if (base == nullptr) {
        return nullptr;
    }
    FriendItem* row = EngineUtils::Clone(*base, _friendContain.Get());
    // Named after the friend, so that each row has a path of its own.
    row->Object().SetName("FriendItem_" + friendData.id);
    row->SetData(friendData);
    return row;
}

void ListFriendBox::Show() {
    Clear();
    UpdateEmpty();
    for (const Friend& friendData : FriendManager::Instance().Friends) {
        FriendItem* row = AddRow(friendData);
        if (row == nullptr) {
            continue;
        }
        _friends.emplace_back(row);
        if (friendData.isOnline) {
            // Online rows move to the front one after another and so end up in reverse order: A
            // online, B offline, C online shows C, A, B.
            row->Object().SetAsFirstSibling();
        }
    }
    Object().SetActive(true);
}

void ListFriendBox::Hide() {
    Object().SetActive(false);
    Clear();
}

void ListFriendBox::Clear() {
    for (const auto& row : _friends) {
        // A row may have been destroyed with its content object while its Ref is still in the
        // list.
        if (EngineUtils::MonoAlive(row)) {
            row->Dispose();
        }
    }
    _friends.clear();
}

std::vector<FriendItem*> ListFriendBox::Rows() const {
    std::vector<FriendItem*> rows;
    for (const auto& row : _friends) {
        if (EngineUtils::MonoAlive(row)) {
            rows.push_back(row.Get());
        }
    }
    return rows;
}

void ListFriendBox::OnAddEvent() {
    FriendManager& friends = FriendManager::Instance();
    _subscriptions.Add(friends.AddFriendHandler.Subscribe([this](const Friend& friendData) {
        if (FriendItem* row = AddRow(friendData)) {
            // A new friend goes to the top, online or not.
            row->Object().SetAsFirstSibling();
            _friends.emplace_back(row);
        }
        UpdateEmpty();
    }));
    _subscriptions.Add(friends.RemoveFriendHandler.Subscribe([this](const Friend& removed) {
        for (auto it = _friends.begin(); it != _friends.end(); ++it) {
            if (EngineUtils::MonoAlive(*it) && (*it)->FriendData().id == removed.id) {
                (*it)->Dispose();
                // The iterator is invalid after erase, so the loop must stop here.
                _friends.erase(it);
                break;
            }
        }
        UpdateEmpty();
    }));
    if (engine::Button* invite = _inviteButton.Get()) {
        _subscriptions.Add(invite->OnClick.Subscribe([] {
            platform::Services::ShareSheet().ShareText(LanguageManager::Get("SHARE_CONTENT"),
                                                       [](bool) {});
        }));
    }
}

}  // namespace krvo
