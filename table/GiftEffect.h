// One gift on the table: it grows in at the sender's seat, pulses and jumps to the receiver's
// gift anchor, then stays there as the anchor's child until it is disposed of (it shrinks and
// destroys itself). Its object belongs to the controller's layer, then to the anchor.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class GiftEffect : public engine::Component {
public:
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float JUMP_SECONDS = 1.0f;
    static constexpr float DISPOSE_DELAY = 0.5f;
    static constexpr float DISPOSE_SECONDS = 0.5f;
    // The jump's height is drawn in [-1, 1] world units of this many pixels.
    static constexpr float WORLD_UNIT = 100.0f;

    // The receiver's gift anchor.
    engine::Ref<engine::Transform> parent;

    // Flies from where the gift is now to the anchor.
    void Show(engine::Transform& anchor, float delay = 0);
    // Under the anchor at once, transform reset.
    void ShowInstantly(engine::Transform& anchor);
    // Shrinks away, then destroys the object; once.
    void Dispose();
    [[nodiscard]] bool IsDisposed() const { return _disposed; }

protected:
    void OnDestroy() override;

private:
    bool _disposed = false;
};

}  // namespace krvo
