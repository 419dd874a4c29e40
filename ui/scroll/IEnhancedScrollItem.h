// What the recycling list needs of a row: its slot index, its transform, and the calls made
// when it is pooled, centred, leaves the centre or is cleared away. Implemented by components;
// main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Transform.h"

namespace krvo {

class EnhancedScroll;

class IEnhancedScrollItem {
public:
    virtual ~IEnhancedScrollItem() = default;

    [[nodiscard]] virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;
    [[nodiscard]] virtual engine::Transform& transform() = 0;
    virtual void OnDeactive() = 0;
    virtual void OnCenter() = 0;
    virtual void OnOverCenter() = 0;
    // The list forgets the row; the row decides whether to destroy itself.
    virtual void OnDispose() = 0;
    [[nodiscard]] virtual int32_t GetType() const = 0;
    virtual void SetScrollRect(EnhancedScroll& scroll) = 0;
};

}  // namespace krvo
