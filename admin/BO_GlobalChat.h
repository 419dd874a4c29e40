// The console's world-chat tool in "BO_Home": one button that opens the chat sender. Main thread
// only; the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_GlobalChat : public BaseComponent {
public:
    // What the template sets.
    void SetButton(engine::Button* button) { _allChatButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _allChatButton;
};

}  // namespace krvo
