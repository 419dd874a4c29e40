// One of the four screen positions of the table (0 bottom, 1 left, 2 top, 3 right): shows the
// server seat turned so that the player's own seat is at the bottom, its panel when someone
// sits there, else an invite box to a seated player or a join object to a spectator. The scene
// owns the seat and its objects. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class Player;

class Seat : public BaseView {
public:
    // What the scene sets.
    struct Parts {
        engine::SceneObject* root = nullptr;
        int32_t index = 0;
        Player* player = nullptr;
        engine::SceneObject* waitingBox = nullptr;
        engine::Button* profileButton = nullptr;
        engine::Button* sendGiftButton = nullptr;
        engine::SceneObject* spectatorObject = nullptr;
        engine::Button* joinButton = nullptr;
        engine::Button* inviteButton = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] int32_t Index() const { return _index; }
    // The server seat shown here.
    [[nodiscard]] int32_t PlayerId() const { return _playerId; }
    [[nodiscard]] Player* GetPlayer() const { return _player.Get(); }
    [[nodiscard]] bool IsWaitingBoxShown() const;
    [[nodiscard]] bool IsSpectatorObjectShown() const;
    [[nodiscard]] bool IsRootShown() const;

    // Turns the seat so that the own server seat is at the bottom; from the seat's index, so a
    // second turn in one scene lands the same.
    void Rotate(int32_t mySeat);
    void UpdateSeat();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnProfile();
    void OnSendGift();
    void OnJoin();
    void OnInvite();
    [[nodiscard]] bool SeatHasData() const;

    engine::Ref<engine::SceneObject> _root;
    int32_t _index = 0;
    int32_t _playerId = 0;
    engine::Ref<Player> _player;
    engine::Ref<engine::SceneObject> _waitingBox;
    engine::Ref<engine::Button> _profileButton;
    engine::Ref<engine::Button> _sendGiftButton;
    engine::Ref<engine::SceneObject> _spectatorObject;
    engine::Ref<engine::Button> _joinButton;
    engine::Ref<engine::Button> _inviteButton;
};

}  // namespace krvo
