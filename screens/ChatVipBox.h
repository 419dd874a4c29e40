// The VIP mark of a chat line: hidden below VIP 1, else "VIP n" on the colour of its level
// (the last colour for levels past the list). Main thread only; the row owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ChatVipBox : public engine::Component {
public:
    std::vector<engine::Color> _vipColors{{0.55f, 0.60f, 0.66f, 1},
                                          {0.85f, 0.62f, 0.20f, 1},
                                          {0.80f, 0.25f, 0.30f, 1},
                                          {0.50f, 0.30f, 0.75f, 1}};

    void SetData(int32_t vipLevel);

    // What the template sets.
    void SetParts(engine::Text* label, engine::Image* back) {
        text = label;
        background = back;
    }

private:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
};

}  // namespace krvo
