/*
 * Shows a chat line as a bubble at its sender's screen seat. OnChat looks the sender up in the
 * room by user id, turns the room seat into a screen seat counted from the player's own, and uses
 * that one index for the bubble template, the anchor and the slot remembering the last bubble.
 * OnInitRoom supplies the player's own seat, which stays 0 until it is found. SetParts has to come
 * before OnInit, which sizes the slots by the number of anchors.
 */
#include "minigames/BauCua_IngameChat.h"

#include "backend/AccountManager.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

std::string BauCua_IngameChat::CutMessage(const std::string& message) {
    // Length is counted in code points, not bytes, so accented text gets the full allowance and no
    // character is split. Exactly 50 passes unchanged; 51 become the first 50 plus three dots.
    if (engine::text::CodePointCount(message) <= MAX_CHAT) {
        return message;
    }
    return engine::text::Left(message, MAX_CHAT) + "...";
}

int32_t BauCua_IngameChat::ScreenSeat(int32_t playerId, int32_t myPlayerId, int32_t maxPlayers) {
    // At a table of 4 with the player on seat 2, seat 3 gives 1, seat 2 gives 0, and seat 1 gives
    // -1, which wraps to 3. One wrap is enough while both ids lie in 0 to maxPlayers - 1.
    const int32_t seat = playerId - myPlayerId;
    return seat < 0 ? seat + maxPlayers : seat;
}

void BauCua_IngameChat::SetParts(std::vector<std::string> bubbleTemplates,
                                 const std::vector<engine::Transform*>& places) {
    _baseInGameChats = std::move(bubbleTemplates);
    _chatPlace.clear();
    for (engine::Transform* place : places) {
        _chatPlace.emplace_back(place);
    }
}

engine::SceneObject* BauCua_IngameChat::BubbleAt(size_t screenSeat) const {
    return screenSeat < _chats.size() ? _chats[screenSeat].Get() : nullptr;
}

void BauCua_IngameChat::OnInit() {
    BaseComponent::OnInit();
    _chats.assign(_chatPlace.size(), engine::Ref<engine::SceneObject>());
}

void BauCua_IngameChat::OnAddEvent() {
    BaseComponent::OnAddEvent();
    _subscriptions.Add(TableService::Instance().ReceivedInGameChatHandler.Subscribe(
        [this](const TableService::MessageInGameChatData& line) { OnChat(line); }));
    if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
        _subscriptions.Add(rooms->OnInitRoomHandler.Subscribe([this] { OnInitRoom(); }));
    }
}

void BauCua_IngameChat::OnInitRoom() {
    const RealtimeRoomController* rooms = RealtimeRoomController::Instance();
    const std::optional<std::string>& myId = AccountManager::Instance().MyAccount.id;
    if (rooms == nullptr || !myId) {
        return;
    }
    for (const RealtimeRoomController::Seat& seat : rooms->Seats) {
        // Empty seats are passed over. If the account is at none of the seats, the earlier value
        // stays.
        if (seat.playerData && seat.playerData->id == *myId) {
            _myPlayerId = seat.seatId;
        }
    }
}

void BauCua_IngameChat::OnChat(const TableService::MessageInGameChatData& line) {
    const RealtimeRoomController* rooms = RealtimeRoomController::Instance();
    if (rooms == nullptr) {
        return;
    }
    const std::optional<RealtimeRoomController::Player> sender =
        rooms->FindPlayerByUserId(line.fromId);
    if (!sender) {
        return;
    }
    const int32_t seat = ScreenSeat(sender->playerId, _myPlayerId, rooms->roomInfo.maxPlayers);
    // Both lists are checked because SetParts takes them separately and their lengths may differ.
    if (seat < 0 || static_cast<size_t>(seat) >= _chatPlace.size() ||
        static_cast<size_t>(seat) >= _baseInGameChats.size()) {
        return;
    }
    const size_t index = static_cast<size_t>(seat);
    const std::optional<engine::Template> source = engine::Resources::Load(_baseInGameChats[index]);
    engine::Transform* place = _chatPlace[index].Get();
    if (!source || place == nullptr) {
        return;
    }
    engine::SceneObject& bubble = engine::Instantiate(*source, &Object());
    engine::Transform& transform = bubble.GetTransform();
    transform.SetLocalScale({1, 1, 1});
    transform.SetPosition(place->Position());
    if (engine::SceneObject* textObject = bubble.FindChild("Text")) {
        if (engine::Text* text = textObject->GetComponent<engine::Text>()) {
            text->SetText(CutMessage(line.message));
        }
    }
    // This has to run before the slot is overwritten below, or the older bubble could no longer be
    // reached. It rises by the new bubble's height: from y 10 with a height of 60 it moves to 70.
    // A bubble without a RectTransform counts as height 0, so the older one stays put.
    if (engine::SceneObject* previous = BubbleAt(index)) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform);
        const float height = rect ? rect->SizeDelta().y : 0.0f;
        engine::Transform& old = previous->GetTransform();
        engine::Vector3 up = old.LocalPosition();
        up.y += height;
        engine::Tweens::LocalMove(old, up, MOVE_TIME);
    }
    _chats[index] = &bubble;
    engine::Destroy(bubble, BUBBLE_SECONDS);
}

}  // namespace krvo
