/*
 * Turns a tab selection into Show on the box with the tab's index and Hide on the others, so
 * _boxes must be in tab order.
 */
#include "screens/LeaderboardView.h"

namespace krvo {

void LeaderboardView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (TabGroup* tabs = _tabGroup.Get()) {
        _subscriptions.Add(
            tabs->SelectHandler.Subscribe([this](TabItem* item) { OnSelectTab(item); }));
        // A tab that is already current when the subscription starts gets its box shown here.
        if (TabItem* current = tabs->Current()) {
            OnSelectTab(current);
        }
    }
}

void LeaderboardView::OnSelectTab(TabItem* item) {
    if (item == nullptr) {
        return;
    }
    for (size_t i = 0; i < _boxes.size(); ++i) {
        LeaderboardBox* box = _boxes[i].Get();
        if (box == nullptr) {
            continue;
        }
        if (static_cast<int32_t>(i) == item->Index()) {
            box->Show();
        } else {
            box->Hide();
        }
    }
}

}  // namespace krvo
