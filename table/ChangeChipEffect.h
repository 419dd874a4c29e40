// A chip change as a coloured text ("+300" green, "-100" red). No screen uses it yet.
// Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ChangeChipEffect : public engine::Component {
public:
    void UpdateValue(int64_t amount);
    void Dispose(float delay);

    void SetText(engine::Text* text) { _text = text; }

private:
    engine::Ref<engine::Text> _text;
    engine::Color _positiveColor{0, 1, 0, 1};
    engine::Color _nagativeColor{1, 0, 0, 1};
};

}  // namespace krvo
