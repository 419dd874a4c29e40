// One chip-change bubble over a seat at round end: the amount in a chip box on a background
// coloured for a gain or a loss. Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ChangeChipItem : public engine::Component {
public:
    void Show(int64_t chipChange);

    // What the template sets.
    void Set(engine::Image* background, ChipBox* chipBox, engine::Color addColor,
             engine::Color minusColor) {
        _background = background;
        _chipBox = chipBox;
        _addColor = addColor;
        _minusColor = minusColor;
    }
    [[nodiscard]] engine::Image* Background() const { return _background.Get(); }
    [[nodiscard]] ChipBox* GetChipBox() const { return _chipBox.Get(); }
    [[nodiscard]] engine::Color AddColor() const { return _addColor; }
    [[nodiscard]] engine::Color MinusColor() const { return _minusColor; }

private:
    engine::Color _addColor{0.1f, 0.6f, 0.2f, 1.0f};
    engine::Color _minusColor{0.7f, 0.1f, 0.1f, 1.0f};
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<engine::Image> _background;
};

}  // namespace krvo
