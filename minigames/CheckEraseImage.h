// One cell of a scratch cover's check grid: a box (centre offset and size in the cell's own
// local space) that the pointer clears by passing over it. The engine has no physics, so the
// cell tests the point itself. Main thread only; the cover's object owns the cell's object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace krvo {

class CheckEraseImage : public engine::Component {
public:
    void SetBox(engine::Vector2 offset, engine::Vector2 size) {
        _offset = offset;
        _size = size;
    }
    [[nodiscard]] engine::Vector2 Size() const { return _size; }
    // Whether a world point (z ignored) falls in the box, edges included.
    [[nodiscard]] bool Contains(engine::Vector2 world) const;

private:
    engine::Vector2 _offset;
    engine::Vector2 _size;
};

}  // namespace krvo
