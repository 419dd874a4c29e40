// Marks the header experience icon as where flying experience lands (the newest one made).
// Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class ExperiencePlaceEffect : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace krvo
