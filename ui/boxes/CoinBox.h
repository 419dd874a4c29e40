// Shows the local coin balance in an animated counter and follows every change while its
// events are added. Main thread only; the object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class CoinBox : public BaseView {
public:
    static constexpr float COUNT_SECONDS = 0.5f;

    void SetValueBox(ValueBox* box) { _valueBox = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Show(int32_t coin);

    engine::Ref<ValueBox> _valueBox;
};

}  // namespace krvo
