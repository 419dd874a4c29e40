// The detail popup of one inbox message, opened with the message under the key "inbox"; its
// view shows the message and claims its packages. Main thread only; the popup controller owns
// it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "screens/InboxDetailView.h"
#include "screens/InboxService.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class InboxDetailPopup : public BasePopup {
public:
    static constexpr std::string_view INBOX_DETAIL_POPUP = "InboxDetailPopup";

    static BasePopup* ShowPopup(const InboxService::InboxPtr& inbox);
    static void HidePopup();

    [[nodiscard]] const InboxService::InboxPtr& Inbox() const { return _inbox; }

    // What the template sets.
    void SetView(InboxDetailView* view) { _inboxDetailView = view; }

protected:
    void OnShow(const PopupData& data) override;

private:
    InboxService::InboxPtr _inbox;
    engine::Ref<InboxDetailView> _inboxDetailView;
};

}  // namespace krvo
