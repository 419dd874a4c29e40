// Marks the template objects of the game-type carousel; it does nothing by itself. Main thread
// only; the object owns it.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class GameTypeBoxItem : public engine::Component {
protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};

}  // namespace krvo
