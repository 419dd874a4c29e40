/*
 * Turns backend events into toasts shown one at a time. The event handlers only append to
 * _hangDatas; the routine started in OnInit calls Pass at a fixed interval, which empties the
 * queue, takes the first entry allowed and has ShowEntry clone the matching template. Place wires
 * the host and its templates while the host is off and then activates it, so that OnCreate finds
 * them. _current refers to the last toast shown and blocks others while that toast is alive.
 */
#include "screens/NotificationMessage.h"

#include <string>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/TableService.h"
#include "backend/WebserviceManager.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/FriendNotificationItem.h"
#include "screens/FriendRequestNotificationItem.h"
#include "screens/InGameInviteNotificationItem.h"
#include "screens/SocialToastTemplates.h"
#include "table/TableManager.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {

NotificationMessage* NotificationMessage::Place() {
    if (NotificationMessage* placed = Instance()) {
        return placed;
    }
    // Off while it is wired, so that the creation hook sees the templates.
    engine::SceneObject& object = popup_template::OverlayHost("NotificationMessage", SORTING_ORDER);
    // The result of Load is dereferenced at once, so each path must name a template that can be
    // loaded.
    auto copy = [&object](const char* path) -> engine::SceneObject& {
        return engine::Instantiate(*engine::Resources::Load(path), &object, false);
    };
    engine::SceneObject& invite = copy(SocialToastTemplates::INVITE_TOAST);
    engine::SceneObject& request = copy(SocialToastTemplates::FRIEND_REQUEST_TOAST);
    engine::SceneObject& newFriend = copy(SocialToastTemplates::FRIEND_TOAST);
    // A copy without its component hands over null here; ShowEntry then returns nothing for that
    // kind, and its entries are dropped.
    object.AddComponent<NotificationMessage>().SetTemplates(
        invite.GetComponent<InGameInviteNotificationItem>(),
        request.GetComponent<FriendRequestNotificationItem>(),
        newFriend.GetComponent<FriendNotificationItem>());
    object.SetActive(true);
    return Instance();
}

void NotificationMessage::OnCreate() {
    SingletonTemplateBaseView::OnCreate();
    // After the base hook another instance means that this copy is the surplus one, so it leaves
    // its templates alone.
    if (Instance() != this) {
        return;
    }
    for (engine::Component* base : {static_cast<engine::Component*>(_baseInGameInvite.Get()),
                                    static_cast<engine::Component*>(_baseFriendRequestItem.Get()),
                                    static_cast<engine::Component*>(_baseFriendItem.Get())}) {
        if (base != nullptr) {
            // The templates are switched off so that they don't appear on the canvas themselves;
            // they serve only as the source of clones.
            base->Object().SetActive(false);
        }
    }
}

void NotificationMessage::OnInit() {
    StartRoutine(RunLoop());
}

void NotificationMessage::OnAddEvent() {
    _subscriptions.Add(TableService::Instance().InviteTableHandler.Subscribe(
        [this](const TableService::IngameInviteMessage& invite) {
            // The handler only queues. Whether the invitation may be shown is decided at the next
            // pass, by the state at that moment.
            _hangDatas.push_back({HangType::InviteGame, invite});
        }));
    FriendManager& friends = FriendManager::Instance();
    _subscriptions.Add(
        friends.AddFriendRequestHandler.Subscribe([this](const FriendRequest& request) {
            _hangDatas.push_back({HangType::FriendRequest, request});
        }));
    _subscriptions.Add(friends.AddFriendHandler.Subscribe([this](const Friend& friendData) {
        _hangDatas.push_back({HangType::Friend, friendData});
    }));
}

engine::Routine NotificationMessage::RunLoop() {
    while (true) {
        // The pass comes before the wait, so the first one runs as soon as the routine does.
        Pass();
        co_await engine::Wait::Seconds(PASS_SECONDS);
    }
}

void NotificationMessage::Pass() {
    // The whole queue moves to a local, so an entry added while toasts are being built lands in
    // the member and waits for the next pass instead of disturbing this loop.
    std::vector<HangData> pass = std::move(_hangDatas);
    // A moved-from vector has no promised content; clearing it makes it surely empty.
    _hangDatas.clear();
    for (const HangData& entry : pass) {
        // Tested again for each entry, because showing one sets _current and makes the rest of the
        // pass fail here. Skipped entries are not put back. A toast shown at 0 s and left alone is
        // destroyed at about 7 s, so the passes at 3 s and 6 s drop what they find and the one at
        // 9 s can show again.
        if (!WebserviceManager::IsInitServiceLoaded() ||
            AccountManager::Instance().MyAccount.isAgency || EngineUtils::MonoAlive(_current)) {
            continue;
        }
        // Skipping an invitation leaves the turn to the next entry: at a table, a queue of
        // invitation, friend request and new friend shows the request and drops the other two.
        if (entry.type == HangType::InviteGame &&
            TableManager::Instance().Stage != TableStage::OutTable) {
            continue;
        }
        // A null result leaves _current as it was, so the next entry still gets its chance.
        if (NotificationItem* toast = ShowEntry(entry)) {
            // The copy is a screen-sized holder: stretched again over the host.
            if (auto* rect = toast->Object().GetComponent<engine::RectTransform>()) {
                rect->SetAnchors({0, 0}, {1, 1});
                rect->SetOffsetMin({0, 0});
                rect->SetOffsetMax({0, 0});
            }
            // Named by its turn: the one going away keeps its own name and path.
            toast->Object().SetName(toast->Object().Name() + "_" + std::to_string(++_shown));
            _current = toast;
            toast->Show();
        }
    }
}

NotificationItem* NotificationMessage::ShowEntry(const HangData& entry) {
    switch (entry.type) {
        case HangType::InviteGame: {
            // The pointer form of any_cast gives null instead of throwing when the record is of
            // another type.
            const auto* invite = std::any_cast<TableService::IngameInviteMessage>(&entry.data);
            InGameInviteNotificationItem* base = _baseInGameInvite.Get();
            if (invite == nullptr || base == nullptr) {
                return nullptr;
            }
            // The clone is made under the host and filled before Pass calls its Show.
            InGameInviteNotificationItem* toast = EngineUtils::Clone(*base, &Object());
            toast->SetData(*invite);
            return toast;
        }
        case HangType::FriendRequest: {
            const auto* request = std::any_cast<FriendRequest>(&entry.data);
            FriendRequestNotificationItem* base = _baseFriendRequestItem.Get();
            if (request == nullptr || base == nullptr) {
                return nullptr;
            }
            FriendRequestNotificationItem* toast = EngineUtils::Clone(*base, &Object());
            toast->SetData(*request);
            return toast;
        }
        case HangType::Friend: {
            const auto* friendData = std::any_cast<Friend>(&entry.data);
            FriendNotificationItem* base = _baseFriendItem.Get();
            if (friendData == nullptr || base == nullptr) {
                return nullptr;
            }
            FriendNotificationItem* toast = EngineUtils::Clone(*base, &Object());
            toast->SetData(*friendData);
            return toast;
        }
    }
    // Reached only with a type outside the enum, as every case above returns.
    return nullptr;
}

}  // namespace krvo
