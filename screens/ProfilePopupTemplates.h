// Registers the templates of the profile family under "Popups/" + class name: ProfilePopup,
// MiniProfilePopup (the full profile's parts and its own buttons, "AddFriendButton",
// "ReportButton", "MuteButton", "UnmuteButton", "CopyIdButton", the unmarked "AdminButton"),
// FriendProfilePopup, AdminPanelPopup, OwnerBorderPopup and AvatarOwnerPopup, and the rows they
// copy ("Items/IngameGiftBoxItem", "Items/AvatarOwnerBorderStoreItem"); each popup has a
// stretched root and a "PopupView" child that scales in and out. Also the transfer screen,
// "Views/TransferView", which shows an old account as the profile does. Main thread only; call once
// per engine run, before the first profile opens.
#pragma once

namespace krvo {

void RegisterProfilePopupTemplates();

}  // namespace krvo
