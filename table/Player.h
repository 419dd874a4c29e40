// One seat's panel: the name, chips, turn marker and clock, dealer and watching markers of the
// server seat it is bound to, the dimmed look of a player who passed or watches, the result
// bubble and effect at round end, and the anchors where chat bubbles, gifts and chip changes
// appear. The seat owns the panel and rebinds it whenever it updates; the records belong to the
// game manager. Main thread only.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "table/Clock.h"
#include "table/GameMessages.h"

namespace krvo {

class AvatarBox;
class ChipBox;
class PlayerInfo;
class Seat;

class Player : public BaseView {
public:
    static constexpr float PASS_BRIGHTNESS = 0.5f;
    static constexpr float PASS_AVATAR_Y = -20.0f;
    static constexpr int64_t TURN_MILLISECONDS = 14000;

    // What the scene sets.
    struct Parts {
        engine::SceneObject* watching = nullptr;
        engine::Text* name = nullptr;
        engine::RectTransform* avatar = nullptr;
        AvatarBox* avatarBox = nullptr;
        engine::RectTransform* chatPlace = nullptr;
        Clock* clock = nullptr;
        engine::SceneObject* active = nullptr;
        engine::SceneObject* deal = nullptr;
        ChipBox* chip = nullptr;
        engine::SceneObject* keyObject = nullptr;
        engine::RectTransform* giftPlace = nullptr;
        engine::RectTransform* chipResultPlace = nullptr;
    };
    void SetParts(const Parts& parts);

    // Binds the panel to a record (owned by the game manager) and fills it.
    void AddPlayerInfo(PlayerInfo* info);
    [[nodiscard]] PlayerInfo* GetPlayerInfo() const { return _playerInfo; }
    [[nodiscard]] bool HasData() const;
    void SetSeat(Seat* seat) { _seat = seat; }
    [[nodiscard]] Seat* GetSeat() const { return _seat.Get(); }

    [[nodiscard]] engine::RectTransform* ChatPlace() const { return _chatPlace.Get(); }
    [[nodiscard]] engine::RectTransform* GiftPlace() const { return _giftPlace.Get(); }
    [[nodiscard]] engine::RectTransform* ChipResultPlace() const { return _chipResultPlace.Get(); }
    [[nodiscard]] Clock* GetClock() const { return _clock.Get(); }
    [[nodiscard]] AvatarBox* GetAvatarBox() const;
    [[nodiscard]] std::string ShownName() const;
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsDealer() const;
    // The dimmed look of a pass or of watching.
    [[nodiscard]] bool IsPassLook() const { return _passLook; }

    // The bubble key of a result, or empty for none.
    [[nodiscard]] static std::string ResultKey(ResultType result);

protected:
    void OnDestroy() override;

private:
    void ResetView();
    void FillInfo();
    void FillAvatar();
    void Subscribe();
    void SetLook(bool pass);
    void OnResult(ResultType result);
    void OnTurn(const PlayerActiveMessage& message);
    void OnPlay(const PlayerActionMessage& message);
    [[nodiscard]] static bool Shown(const engine::Ref<engine::SceneObject>& object);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);

    engine::Ref<engine::SceneObject> _watching;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::RectTransform> _avatar;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::RectTransform> _chatPlace;
    engine::Ref<Clock> _clock;
    engine::Ref<engine::SceneObject> _active;
    engine::Ref<engine::SceneObject> _deal;
    engine::Ref<ChipBox> _chip;
    engine::Ref<engine::SceneObject> _keyObject;
    engine::Ref<engine::RectTransform> _giftPlace;
    engine::Ref<engine::RectTransform> _chipResultPlace;
    engine::Ref<Seat> _seat;
    // The game manager's record, which lives for the whole run.
    PlayerInfo* _playerInfo = nullptr;
    engine::Subscriptions _recordSubscriptions;
    bool _passLook = false;
};

}  // namespace krvo
