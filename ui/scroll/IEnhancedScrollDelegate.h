// Where the recycling list gets its rows and their data: it makes a row of a kind, tells the
// kind of a slot, fills a row with the data of an index and gives each item's size. Main thread
// only.
#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"

namespace krvo {

class EnhancedScroll;
class IEnhancedScrollItem;

class IEnhancedScrollDelegate {
public:
    virtual ~IEnhancedScrollDelegate() = default;

    // A new row of that kind: a component on a fresh scene object; the list re-parents it.
    virtual IEnhancedScrollItem* CreateObject(EnhancedScroll& scroll, int32_t kind) = 0;
    [[nodiscard]] virtual int32_t GetType(EnhancedScroll& scroll, int32_t slot) = 0;
    virtual void SetData(EnhancedScroll& scroll, IEnhancedScrollItem& item, int32_t index) = 0;
    // Width and height of the item with that data index.
    [[nodiscard]] virtual engine::Vector2 GetSizeItem(EnhancedScroll& scroll, int32_t index) = 0;
};

}  // namespace krvo
