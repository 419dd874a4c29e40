// Clips a subtree to a rectangle, in drawing and in hit testing: what lies outside is neither
// drawn nor hit there. The viewport of a scroll view clips its content the same way without one.
// Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {

class SceneObject;

class RectMask : public Component {
public:
    // Whether the object clips what is below it: an enabled RectMask on it, or it is the
    // viewport of an enabled scroll view (on the object or on its parent).
    [[nodiscard]] static bool Clips(const SceneObject& object);
    // Whether a mask on the object or above it leaves the screen point outside.
    [[nodiscard]] static bool ClipsOut(const SceneObject& object, Vector2 screen);
};

}  // namespace engine
