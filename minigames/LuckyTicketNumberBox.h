// One drawn lottery number as text, with a "0" put in front when asked (also before two-digit
// numbers: 7 shows "07", 12 shows "012"). Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicketNumberBox : public engine::Component {
public:
    bool _useZeroNumber = true;

    void SetData(int32_t number);

    // What the template sets.
    void SetNumberText(engine::Text* text) { _numberText = text; }

private:
    engine::Ref<engine::Text> _numberText;
};

}  // namespace krvo
