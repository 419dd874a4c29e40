// A small count badge on its own object: hidden for 0 or less, else 1 to 9 and "+9" from 10 on.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class SmallNotificationBox : public engine::Component {
public:
    void UpdateData(int32_t value);

    // What the template sets.
    void SetText(engine::Text* text) { _text = text; }

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace krvo
