// An empty marker component: it has no fields and no behaviour, and nothing looks it up.
// Main thread only; owned by its scene object.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class TestMode : public engine::Component {
public:
    TestMode() = default;
};

}  // namespace krvo
