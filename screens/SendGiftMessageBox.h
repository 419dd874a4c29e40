// The badge of gifts to send on the home screen; it shows what the scene sets. Main thread
// only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class SendGiftMessageBox : public BaseView {
public:
    void SetMessageBox(MessageBox* box) { _messageBox = box; }

private:
    engine::Ref<MessageBox> _messageBox;
};

}  // namespace krvo
