// The friend-request badge of the home screen: the number of pending requests in its count
// badge, refreshed at start, on each request added or removed and once the services are ready.
// Main thread only; the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class FriendMessageBox : public BaseComponent {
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
