// The console's shop tool in "BO_Home": one button that opens the sale-off popup. Main thread only;
// the scene owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_ShopView : public BaseComponent {
public:
    // What the template sets.
    void SetButton(engine::Button* button) { _saleOffButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _saleOffButton;
};

}  // namespace krvo
