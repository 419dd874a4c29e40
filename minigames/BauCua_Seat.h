// One screen seat of the dice table: a player's panel when its entry has a player, else an
// empty place with an invitation button. Main thread only; the object owns it, the game
// controller the entry.
#pragma once

#include <cstdint>

#include "foundation/BaseComponent.h"
#include "minigames/BauCua_PlayerData.h"
#include "minigames/BauCua_PlayerItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BauCua_Seat : public BaseComponent {
public:
    // Takes the entry (or none), writes this seat's index into it and redraws.
    void SetData(BauCua_PlayerData* playerData);
    void SetIndex(int32_t index) { _index = index; }
    [[nodiscard]] int32_t Index() const { return _index; }
    void UpdatePlayerData();
    [[nodiscard]] BauCua_PlayerData* PlayerData() const { return _playerData; }
    [[nodiscard]] BauCua_PlayerItem* PlayerItem() const { return _playerItem.Get(); }

    // What the scene sets.
    void SetParts(BauCua_PlayerItem* item, engine::SceneObject* hasData,
                  engine::SceneObject* noData, engine::Button* invite) {
        _playerItem = item;
        _hasDataObject = hasData;
        _noDataObject = noData;
        _inviteButton = invite;
    }

protected:
    void OnAddEvent() override;

private:
    int32_t _index = 0;
    engine::Ref<BauCua_PlayerItem> _playerItem;
    engine::Ref<engine::SceneObject> _hasDataObject, _noDataObject;
    engine::Ref<engine::Button> _inviteButton;
    BauCua_PlayerData* _playerData = nullptr;
};

}  // namespace krvo
