/*
 * Creates the toast host once and lets it clone a toast from its template when a friend comes
 * online. Place builds the canvas, puts the template under it and hands it to the host; OnCreate
 * switches the template off so that only clones are seen. The reference to the latest clone acts
 * as the gate: while that clone lives, further events are dropped and not queued.
 */
#include "screens/FriendOnlineNotificationController.h"

#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/FriendOnlineNotificationItem.h"
#include "screens/SocialToastTemplates.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {

FriendOnlineNotificationController* FriendOnlineNotificationController::Place() {
    if (FriendOnlineNotificationController* placed = Instance()) {
        return placed;
    }
    engine::SceneObject& object =
        popup_template::OverlayHost("FriendOnlineNotification", SORTING_ORDER);
    engine::SceneObject& item = engine::Instantiate(
        *engine::Resources::Load(SocialToastTemplates::FRIEND_ONLINE_TOAST), &object, false);
    object.AddComponent<FriendOnlineNotificationController>().SetBaseItem(
        item.GetComponent<FriendOnlineNotificationItem>());
    // Comes after the base item is set, because OnCreate can only switch off a template it already
    // knows.
    object.SetActive(true);
    return Instance();
}

void FriendOnlineNotificationController::OnCreate() {
    SingletonTemplateBaseView::OnCreate();
    // A later copy is not the instance and leaves its template alone, as it is about to go anyway.
    if (Instance() == this) {
        if (FriendOnlineNotificationItem* base = _baseNotificationItem.Get()) {
            base->Object().SetActive(false);
        }
    }
}

void FriendOnlineNotificationController::OnAddEvent() {
    _subscriptions.Add(FriendManager::Instance().UpdateOnlineStatusFriendHandler.Subscribe(
        [this](const Friend& friendData) {
            FriendOnlineNotificationItem* base = _baseNotificationItem.Get();
            // If friend B comes online while the toast for friend A is up, B gets no toast, not
            // even after A's has closed. A friend going offline ends here too.
            if (!friendData.isOnline || EngineUtils::MonoAlive(current) || base == nullptr) {
                return;
            }
            FriendOnlineNotificationItem* toast = EngineUtils::Clone(*base, &Object());
            current = toast;
            toast->SetData(friendData);
            EngineUtils::ResetTransform(toast->GetTransform());
            if (auto* rect = toast->Object().GetComponent<engine::RectTransform>()) {
                // Anchors at the parent's opposite corners with zero offsets make the toast fill
                // exactly the host's rectangle, whatever the screen size.
                rect->SetAnchors({0, 0}, {1, 1});
                rect->SetOffsetMin({0, 0});
                rect->SetOffsetMax({0, 0});
            }
        }));
}

}  // namespace krvo
