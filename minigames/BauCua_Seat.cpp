/*
 * Switches a screen seat between player panel and empty place according to its entry, passing the
 * entry on to the panel when someone is seated.
 */
#include "minigames/BauCua_Seat.h"

#include "table/InGameInvitePopup.h"

namespace krvo {

void BauCua_Seat::SetData(BauCua_PlayerData* playerData) {
    _playerData = playerData;
    if (_playerData) {
        // The index has to be set by SetIndex before this, or the entry records the default 0.
        _playerData->SetSeatIndex(_index);
    }
    UpdatePlayerData();
}

void BauCua_Seat::UpdatePlayerData() {
    // An entry without a player counts as empty, just like no entry.
    const bool seated = _playerData != nullptr && _playerData->HasData();
    if (engine::SceneObject* has = _hasDataObject.Get()) {
        has->SetActive(seated);
    }
    if (engine::SceneObject* none = _noDataObject.Get()) {
        none->SetActive(!seated);
    }
    if (seated) {
        if (BauCua_PlayerItem* item = _playerItem.Get()) {
            item->SetData(_playerData);
        }
    }
}

void BauCua_Seat::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* invite = _inviteButton.Get()) {
        _subscriptions.Add(invite->OnClick.Subscribe([] { InGameInvitePopup::ShowPopup(); }));
    }
}

}  // namespace krvo
