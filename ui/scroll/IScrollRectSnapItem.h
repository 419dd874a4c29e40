// What a snap carousel needs of its items: an index, a rectangle, a button, and the calls for
// becoming centred, leaving the centre and being clicked while centred. Implemented by
// components; main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class IScrollRectSnapItem {
public:
    virtual ~IScrollRectSnapItem() = default;

    [[nodiscard]] virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;
    [[nodiscard]] virtual engine::RectTransform* rectTransform() const = 0;
    [[nodiscard]] virtual engine::Button* button() const = 0;
    virtual void OnCenter() = 0;
    virtual void OnOver() = 0;
    virtual void OnSelect() = 0;
};

}  // namespace krvo
