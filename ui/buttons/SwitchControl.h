// A switch that cycles through a fixed number of states, one step per click; every set raises
// ChangeHandler, also with an unchanged index. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class SwitchControl : public BaseView {
public:
    engine::Event<int32_t> ChangeHandler;

    void SetData(int32_t defaultIndex, int32_t max);
    // An index at or above the number of states becomes 0.
    virtual void SetCurrentIndex(int32_t index);
    [[nodiscard]] int32_t CurrentIndex() const { return _current; }

    // What the template sets.
    void SetSwitchButton(engine::Button* button) { _switchButton = button; }

protected:
    void OnAddEvent() override;
    virtual void OnClickSwitchButtonHandler();

private:
    engine::Ref<engine::Button> _switchButton;
    int32_t _max = 0;
    int32_t _current = 0;
};

}  // namespace krvo
