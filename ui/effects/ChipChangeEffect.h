// Shows a chip amount through its chip box (the dice table's win display). Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ChipChangeEffect : public engine::Component {
public:
    void SetData(int64_t chip);

    // What the template sets.
    void SetChipBox(ChipBox* box) { _chipBox = box; }

private:
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
