/*
 * Opens the tab left in a static by whoever loads the scene, and links a button to the invite tab.
 */
#include "screens/FriendView.h"

#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/TabGroup.h"

namespace krvo {

void FriendView::OnInit() {
    BaseSceneView::OnInit();
    if (TabGroup* tabs = _tabGroup.Get();
        tabs && DefaultTab >= 0 && static_cast<size_t>(DefaultTab) < tabs->Count()) {
        tabs->ActiveTab(DefaultTab);
    }
    // Reset even if the value was out of range or there was no tab group, so it cannot carry over
    // to the next visit.
    DefaultTab = 0;
}

void FriendView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (engine::Button* invite = _inviteButton.Get()) {
        _subscriptions.Add(invite->OnClick.Subscribe([this] {
            if (TabGroup* tabs = _tabGroup.Get();
                tabs && static_cast<size_t>(INVITE_TAB) < tabs->Count()) {
                tabs->ActiveTab(INVITE_TAB);
            }
        }));
    }
}

}  // namespace krvo
