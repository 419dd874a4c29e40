/*
 * Converts the angle to radians and sets the shadow's world position from the element's.
 */
#include "ui/skin/ShadowImage.h"

#include <cmath>
#include <numbers>

namespace krvo {

void ShadowImage::OnFrame() {
    engine::SceneObject* shadow = _shadow.Get();
    if (shadow == nullptr) {
        return;
    }
    const engine::Vector3 at = GetTransform().Position();
    const double radians = static_cast<double>(_offsetAngle) * std::numbers::pi / 180.0;
    // Distance 10 at 0 degrees offsets by (10, 0), at 90 by (0, 10). The element's own z is not
    // carried over.
    shadow->GetTransform().SetPosition({at.x + _distance * static_cast<float>(std::cos(radians)),
                                        at.y + _distance * static_cast<float>(std::sin(radians)),
                                        0});
}

}  // namespace krvo
