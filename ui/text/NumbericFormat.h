// Keeps a label's text zero-padded to a fixed number of characters: pads it on the first frame
// and again on every frame where the text differs from what it read then. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class NumbericFormat : public engine::Component {
public:
    // "0" in front until the text is `width` characters; longer texts unchanged.
    [[nodiscard]] static std::string Pad(std::string_view text, int32_t width);

    // What the template sets.
    void SetLabel(engine::Text* label) { _text = label; }
    void SetNumber(int32_t number) { _number = number; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Format();

    int32_t _number = 5;
    engine::Ref<engine::Text> _text;
    std::string _oldValue;
};

}  // namespace krvo
