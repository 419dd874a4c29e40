// The home screen's badge that says a reached level tier waits to be claimed. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class LevelMessageBox : public BaseView {
public:
    // What the template sets.
    void SetMessageBox(MessageBox* box) { _messageBox = box; }

protected:
    void OnInit() override;

private:
    engine::Ref<MessageBox> _messageBox;
};

}  // namespace krvo
