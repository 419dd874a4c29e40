// One bet token flying from a seat to a face and fading out when the round is settled. The
// token's object owns it; a destroyed token's tweens stop with it. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class BauCua_BetEffectItem : public engine::Component {
public:
    static constexpr float GROW_TIME = 0.2f;
    static constexpr float DRIFT_TIME = 0.5f;
    static constexpr float FLY_TIME = 0.6f;
    static constexpr float FADE_TIME = 0.5f;

    // Starts at from, drifts, then jumps onto to (and becomes its child) after delay.
    void Move(engine::Transform& from, engine::Transform& to, float delay);
    // Fades out after delay and is destroyed.
    void Dispose(float delay);

    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }

private:
    void Fly(engine::Transform& to);

    engine::Ref<engine::Image> _image;
};

}  // namespace krvo
