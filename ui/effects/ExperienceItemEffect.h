// One flying experience icon: like the reward icon, with a scatter of a couple of world units
// and the experience sound. Main thread only; the reward effect layer owns the icon objects.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class ExperienceItemEffect : public engine::Component {
public:
    void Move(engine::Vector3 from, engine::Vector3 to, float delay);

    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace krvo
