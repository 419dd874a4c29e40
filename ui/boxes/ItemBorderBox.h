// The icon of a border reward: shows the border of the id it is given through its border box.
// Only what the reward lists need so far; the item shop will complete it. Main thread only;
// the object owns it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/BorderBox.h"

namespace krvo {

class ItemBorderBox : public engine::Component {
public:
    void SetData(const std::string& borderId);

    // What the template sets.
    void SetBorderBox(BorderBox* borderBox) { _borderBox = borderBox; }

private:
    engine::Ref<BorderBox> _borderBox;
};

}  // namespace krvo
