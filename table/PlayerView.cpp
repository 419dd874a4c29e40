/*
 * Picks one of two anchors by the table manager's spectator flag, once, at initialisation, and
 * hangs the seat's object under it.
 */
#include "table/PlayerView.h"

#include "platform/engine/SceneObject.h"
#include "table/TableManager.h"

namespace krvo {

void PlayerView::OnInit() {
    BaseView::OnInit();
    engine::RectTransform* player = _sourthPlayer.Get();
    engine::RectTransform* place =
        TableManager::Instance().IsSpectator ? _sourthSpectatorPlace.Get() : _sourthPlace.Get();
    if (player == nullptr || place == nullptr) {
        return;
    }
    player->Object().SetParent(&place->Object(), false);
    // Local zero is relative to the new parent, so this has to follow the reparenting.
    player->SetLocalPosition({0, 0, 0});
}

}  // namespace krvo
