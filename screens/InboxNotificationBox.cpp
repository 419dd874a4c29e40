#include "screens/InboxNotificationBox.h"

#include "screens/InboxService.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

void InboxNotificationBox::OnInit() {
    Refresh();
}

void InboxNotificationBox::OnAddEvent() {
    InboxService& service = InboxService::Instance();
    auto refresh = [this](const InboxService::InboxPtr&) {
        Refresh();
    };
    _subscriptions.Add(service.OnLoadedInboxesHandler.Subscribe([this] { Refresh(); }));
    _subscriptions.Add(service.OnReceiveNewInboxHandler.Subscribe(refresh));
    _subscriptions.Add(service.OnInboxReadUpdateHandler.Subscribe(refresh));
    Refresh();
}

void InboxNotificationBox::Refresh() {
    if (MessageBox* box = _messageBox.Get()) {
        box->UpdateData(InboxService::Instance().CountUnread());
    }
}

}  // namespace krvo
