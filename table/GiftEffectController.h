// The card table's gifts: each gift sent at the table flies from the sender's seat to the
// receiver's and stays there (replacing the receiver's earlier gift) until the receiver
// leaves; when the player list arrives, the gifts the seated players hold are shown at once.
// The scene owns it; Instance() is the newest one, or null. Main thread only.
#pragma once

#include <array>
#include <string>

#include "backend/GiftManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "table/GiftEffect.h"
#include "table/TableMessages.h"

namespace krvo {

class GiftEffectController : public BaseView {
public:
    static constexpr const char* RESOURCE_FOLDER = "GiftInGame/";

    [[nodiscard]] static GiftEffectController* Instance();

    // The gift shown at each seat index (0 bottom, 1 left, 2 top, 3 right).
    std::array<engine::Ref<GiftEffect>, 4> giftEffects;

    // A new object of the gift under parent at scale one, or null for an id that names no
    // gift template (a bad id is logged).
    [[nodiscard]] static GiftEffect* SpawnGift(const std::string& giftId,
                                               engine::SceneObject& parent);

protected:
    void OnCreate() override;
    void OnAddEvent() override;
    void OnDestroy() override;

private:
    void OnReceiveGift(const GiftManager::ReceiveGiftMessage& message);
    void OnInitPlayer();
    void OnPlayerLeave(const PlayerLeaveMessage& message);
    void ShowCurrent(const std::vector<GiftManager::InGameGiftData>& gifts);
    void Remove(size_t slot);
};

}  // namespace krvo
