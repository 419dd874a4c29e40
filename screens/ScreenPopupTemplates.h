// Registers the templates of the player screens' popups under "Popups/" + class name: the
// start-up notices (BanPopup, UpdatePopup, MessageTempleDeleteAccountPopup), LevelUpPopup, the
// profile popups of RegisterProfilePopupTemplates, the road-in templates of
// RegisterRoadInTemplates, the account popups of RegisterAccountPopupTemplates and the options
// and reward popups of RegisterRewardPopupTemplates, the lobby's of RegisterLobbyTemplates and
// home's of RegisterHomeTemplates. Each has a stretched dimmed root and a "PopupView" panel that
// scales in and out, holding its labels and buttons by name. Main thread only; call once per engine
// run, before the first of these popups opens.
#pragma once

namespace krvo {

void RegisterScreenPopupTemplates();

}  // namespace krvo
