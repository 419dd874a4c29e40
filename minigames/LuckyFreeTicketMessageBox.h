// The badge that says a free lottery ticket can be taken: 1 while the player's record says the
// free-ticket timer has run out, else hidden. Main thread only; the object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class LuckyFreeTicketMessageBox : public BaseView {
public:
    // What the template sets.
    void SetMessageBox(MessageBox* box) { _messageBox = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void UpdateView();

    engine::Ref<MessageBox> _messageBox;
};

}  // namespace krvo
