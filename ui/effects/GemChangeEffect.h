// Shows a gem amount through its gem box (the dice table's win display). Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class GemChangeEffect : public engine::Component {
public:
    void SetData(int64_t gem);

    // What the template sets.
    void SetGemBox(GemBox* box) { _gemBox = box; }

private:
    engine::Ref<GemBox> _gemBox;
};

}  // namespace krvo
