/*
 * Takes a tap from check to request: the entries are read once, tested by the subclass, and sent
 * only after the lock is set, which Failed lifts again.
 */
#include "screens/CredentialsPopup.h"

namespace krvo {

void CredentialsPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* action = _actionButton.Get()) {
        _subscriptions.Add(action->OnClick.Subscribe([this] { OnClickActionButton(); }));
    }
}

void CredentialsPopup::OnClickActionButton() {
    if (_lock.Busy() || !Ready()) {
        return;
    }
    const std::string first = account_popup::TextOf(_firstInput);
    const std::string second = account_popup::TextOf(_secondInput);
    if (auto error = Check(first, second, account_popup::TextOf(_confirmInput))) {
        account_popup::ShowInputError(*error);
        return;
    }
    // Locked before Send, so that a failure reported at once inside Send still leaves the button
    // unlocked.
    _lock.Lock();
    Send(first, second);
}

std::function<void(const QxData&)> CredentialsPopup::Failed() {
    // The handler can run after the popup is gone, so it holds a Ref and not the bare this.
    engine::Ref<CredentialsPopup> self(this);
    return [self](const QxData& error) {
        if (!account_popup::StillOpen(self)) {
            return;
        }
        self->_lock.Unlock();
        account_popup::ShowServerError(account_popup::CodeOf(error));
    };
}

}  // namespace krvo
