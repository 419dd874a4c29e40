// Registers the templates of the common dialogs under "Popups/" + class name: ConfirmPopup,
// MessagePopup, LoadingPopup, WorldChatPopup and DemoMessagePopup. Each has a stretched root,
// a "PopupView" child that scales in and out, and its labels and buttons. Main thread only;
// call once per engine run, before the first dialog opens.
#pragma once

namespace krvo {

void RegisterCommonPopupTemplates();

}  // namespace krvo
