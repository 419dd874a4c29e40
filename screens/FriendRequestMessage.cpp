/*
 * Keeps a dot and its number in step with FriendManager's request list. The events all lead to the
 * same Refresh, which counts the list afresh instead of adding or subtracting, so a repeated event
 * cannot skew the number.
 */
#include "screens/FriendRequestMessage.h"

#include "backend/FriendManager.h"
#include "foundation/AppControl.h"
#include "foundation/ConnectType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

std::string FriendRequestMessage::CountText(int32_t count) {
    return count <= 10 ? std::to_string(count) : "+9";
}

void FriendRequestMessage::OnInit() {
    Refresh();
}

void FriendRequestMessage::OnAddEvent() {
    FriendManager& friends = FriendManager::Instance();
    // One handler serves both events; the request it receives goes unused, as the list itself is
    // the source of the count.
    auto refresh = [this](const FriendRequest&) {
        Refresh();
    };
    _subscriptions.Add(friends.AddFriendRequestHandler.Subscribe(refresh));
    _subscriptions.Add(friends.RemoveFriendRequestHandler.Subscribe(refresh));
    // The controller's connection event stands for its realtime-login event, which this layer
    // cannot reach: it is raised with Connected once that login is processed.
    if (AppControl* control = AppControl::Current()) {
        _subscriptions.Add(control->ConnectHandler.Subscribe([this](ConnectType type) {
            if (type == ConnectType::Connected) {
                Refresh();
            }
        }));
    }
    // Picks up changes made to the list before the subscriptions above were in place.
    Refresh();
}

void FriendRequestMessage::Refresh() {
    const auto count = static_cast<int32_t>(FriendManager::Instance().FriendRequests.size());
    if (engine::SceneObject* dot = root.Get()) {
        dot->SetActive(count > 0);
    }
    // At zero the text keeps its last number, so "0" is not written.
    if (engine::Text* text = _notificationText.Get(); text && count > 0) {
        text->SetText(CountText(count));
    }
}

}  // namespace krvo
