// One die or face picture of the dice table: shows a face in its colour with its name.
// Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BauCua_BetItem : public engine::Component {
public:
    void SetData(int32_t face);
    [[nodiscard]] int32_t Face() const { return _face; }

    // What the scene sets.
    void SetParts(engine::Image* image, engine::Text* label) {
        _image = image;
        _label = label;
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _label;
    int32_t _face = -1;
};

}  // namespace krvo
