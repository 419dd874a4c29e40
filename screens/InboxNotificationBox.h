// The unread-inbox badge: the number of unread messages, refreshed at start and on each load,
// new message and read. Main thread only; the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class InboxNotificationBox : public BaseComponent {
public:
    // What the template sets.
    void SetMessageBox(MessageBox* box) { _messageBox = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Refresh();

    engine::Ref<MessageBox> _messageBox;
};

}  // namespace krvo
