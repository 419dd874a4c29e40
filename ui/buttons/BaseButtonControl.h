// Base of the app's buttons: routes the click of the button on its own object to the virtual
// OnClickButtonHandler while the view's events are on. Main thread only; the object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BaseButtonControl : public BaseView {
public:
    [[nodiscard]] engine::Button* GetButton() const { return _button.Get(); }

    // What the template sets (else the button on the same object).
    void SetButton(engine::Button* button) { _button = button; }

protected:
    void OnConfigure() override { OnValidate(); }
    void OnAddEvent() override;
    virtual void OnClickButtonHandler() {}
    virtual void OnValidate();

    engine::Ref<engine::Button> _button;

private:
};

}  // namespace krvo
