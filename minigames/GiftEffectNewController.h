// The dice table's gifts: the card table's gift steps with the room's seats. A room player's
// position is its seat number less the own seat's, wrapped at the room's size, so the own seat
// is position 0; each position has a gift anchor. The scene owns it. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/GiftManager.h"
#include "foundation/BaseComponent.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "table/GiftEffect.h"

namespace krvo {

class GiftEffectNewController : public BaseComponent {
public:
    // What the scene sets: one anchor per position of the room.
    void SetPlaces(std::vector<engine::Transform*> places);

    // The gift shown at each position.
    std::vector<engine::Ref<GiftEffect>> giftEffects;

    // The position of a seat number, or nothing when the room has no anchor for it.
    [[nodiscard]] std::optional<size_t> PositionOf(int32_t seat) const;
    [[nodiscard]] int32_t MyPlayerId() const { return _myPlayerId; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnInitRoom();
    void OnReceiveGift(const GiftManager::ReceiveGiftMessage& message);
    void OnPlayerLeave(const RealtimeRoomController::Player& player);
    void ShowCurrent(const std::vector<GiftManager::InGameGiftData>& gifts);
    void Remove(size_t position);
    [[nodiscard]] engine::Transform* Anchor(size_t position) const;

    std::vector<engine::Ref<engine::Transform>> _places;
    int32_t _myPlayerId = 0;
};

}  // namespace krvo
