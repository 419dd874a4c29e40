// The badge that tells new borders arrived in the store: 1 once the web services are loaded
// and the store's last answer marked a new border, else 0 (hidden); read when it first
// initialises and when the app controller reports the services loaded. Main thread only; the
// screen that places it owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class StoreMessageBox : public BaseView {
public:
    void UpdateStore();
    [[nodiscard]] static int32_t Count();

    // What the template sets.
    void SetMessageBox(MessageBox* box) { _messageBox = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<MessageBox> _messageBox;
};

}  // namespace krvo
