// One flying reward icon (chips, gems, items): it pops up where the reward was granted,
// scatters, jumps to its counter with a clink, fades and is gone `delay` + 2 s after it was
// sent off. Main thread only; the reward effect layer owns the icon objects.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Image.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

class ReceiveChipItemEffect : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.1f;
    static constexpr float SCATTER_SECONDS = 0.5f;
    static constexpr float JUMP_SECONDS = 1.0f;
    static constexpr float FADE_SECONDS = 0.5f;

    void Move(engine::Vector3 from, engine::Vector3 to, float delay);

    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace krvo
