// The panel of one seated player at the dice table: avatar, name and the balance of the
// table's currency, which follows the seat's balance events; its buttons open the profile and
// the gift popup. Main thread only; the object owns it, the game controller the entry.
#pragma once

#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "minigames/BauCua_PlayerData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/NameBox.h"

namespace krvo {

class BauCua_PlayerItem : public BaseComponent {
public:
    struct Parts {
        NameBox* nameBox = nullptr;
        AvatarBox* avatarBox = nullptr;
        ChipBox* chipBox = nullptr;
        GemBox* gemBox = nullptr;
        engine::Button* profileButton = nullptr;
        engine::Button* giftButton = nullptr;
        engine::Transform* chatPlace = nullptr;
        engine::Transform* giftPlace = nullptr;
        engine::Transform* chipIcon = nullptr;
        engine::Transform* gemIcon = nullptr;
    };

    // Stops following the previous entry, shows this one and follows it. The entry must
    // outlive the item's use of it: the seats hand a new one after each room initialisation.
    void SetData(BauCua_PlayerData* playerData);

    [[nodiscard]] engine::Transform* ChatPlace() const { return _normalChatPlace.Get(); }
    [[nodiscard]] engine::Transform* GiftPlace() const { return _giftPlace.Get(); }
    [[nodiscard]] engine::Transform* ResultPlace() const { return _chipIconTrans.Get(); }

    // What the scene sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void Draw();
    void Follow();

    engine::Ref<NameBox> _nameBox;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::Button> _profileButton, _giftButton;
    engine::Ref<engine::Transform> _normalChatPlace, _giftPlace, _chipIconTrans, _gemIconTrans;
    BauCua_PlayerData* _playerData = nullptr;
    engine::Subscriptions _follow;  // the entry's balance events
};

}  // namespace krvo
