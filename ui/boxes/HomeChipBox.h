// The signed-in player's chips on the home screens: follows the account by itself.
// Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class HomeChipBox : public BaseView {
public:
    // What the template sets.
    void SetChipBox(ChipBox* box) { _chip = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<ChipBox> _chip;
};

}  // namespace krvo
