// The console's gift-code tool in "BO_Home": one button that opens the code maker. Main thread
// only; the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_GiftCodeView : public BaseComponent {
public:
    // What the template sets.
    void SetButton(engine::Button* create) { _CreateCodeButton = create; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _CreateCodeButton;
};

}  // namespace krvo
