// Registers the templates of the profile popups under "Popups/" + class name: ProfilePopup and
// MiniProfilePopup (with its "AddFriendButton" and "ReportButton"). Each has a stretched root
// and a "PopupView" child that scales in and out. Main thread only; call once per engine run,
// before the first profile opens.
#pragma once

namespace krvo {

void RegisterProfilePopupTemplates();

}  // namespace krvo
