// Changes a label's text with a squash: the label flattens, takes the new text and grows back.
// Shared by the chip and gem boxes. Main thread only; it refers to, and owns nothing of, the
// label and its owner.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class SquashText {
public:
    // Kills a running squash, restores the rest scale (read on first use) and shows text(),
    // at once or, when animate, half way through a squash of 2 × duration. text() is called
    // only while owner and label still exist.
    void Show(engine::Component& owner, engine::Text* label, std::function<std::string()> text,
              bool animate, float duration);

private:
    engine::Vector3 _scale;
    bool _init = false;
};

}  // namespace krvo
