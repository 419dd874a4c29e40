// The lobby's templates and scene: the table row ("Lobby/LobbyPopupItem"), the game-type cards
// of the pickers, the create-table and quick-join popups ("Popups/CreateTablePopup",
// "Popups/QuickJoinPopup"), the lobby popup and the scene "Lobby" itself, laid out for the
// 1280x720 landscape canvas with every widget named. Main thread only.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

// Once per engine run, before the lobby or its popups open.
void RegisterLobbyTemplates();
void BuildLobbyScreen(engine::SceneObject& root);

}  // namespace krvo
