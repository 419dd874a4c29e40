/*
 * Opens the inbox popup on each press of the button; with no button set, nothing is subscribed.
 */
#include "admin/BO_InboxView.h"

#include "admin/BO_SendInBoxPopup.h"

namespace krvo {

void BO_InboxView::OnAddEvent() {
    if (engine::Button* button = _sendInboButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([] { BO_SendInBoxPopup::ShowPopup(); }));
    }
}

}  // namespace krvo
