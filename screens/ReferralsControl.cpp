/*
 * Listens to the tab group and sends the player back to tab 0 when the chosen tab does not suit
 * the account. The return happens in the message's action, not at the selection itself.
 */
#include "screens/ReferralsControl.h"

#include "backend/AccountManager.h"
#include "foundation/LanguageManager.h"
#include "screens/Extension.h"

namespace krvo {

void ReferralsControl::OnAddEvent() {
    BaseView::OnAddEvent();
    if (TabGroup* group = _tabGroup.Get()) {
        _subscriptions.Add(
            group->SelectHandler.Subscribe([this](TabItem* item) { OnSelectTab(item); }));
    }
}

void ReferralsControl::OnSelectTab(TabItem* item) {
    if (item == nullptr || item->Index() != FACEBOOK_TAB ||
        AccountManager::Instance().MyAccount.IsFacebook()) {
        return;
    }
    engine::Ref<ReferralsControl> self(this);
    Extension::Message(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
        LanguageManager::Get("referral_error_message_facebook_account"),
        [self] {
            // The message can outlast this control, so both the control and its tab group are
            // checked. Index 0 passes the guard above without a message.
            if (TabGroup* group = self ? self->_tabGroup.Get() : nullptr) {
                group->ActiveTab(0);
            }
        },
        0);
}

}  // namespace krvo
