/*
 * Records each graphic's colour at the start and scales from that record, so repeated dimming does
 * not compound and a ratio of 1 brings the original back. OnCreate collects the graphics, and
 * OnFirstFrame runs Initialise at once or after the delay. Until then UpdateHSV only stores the
 * ratio.
 */
#include "ui/skin/ColorGroup.h"

#include <algorithm>
#include <cmath>

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void ColorGroup::OnConfigure() {
    if (_graphics.empty()) {
        for (engine::Graphic* graphic : Object().GetComponentsInChildren<engine::Graphic>(true)) {
            _graphics.emplace_back(graphic);
        }
    }
}

void ColorGroup::OnCreate() {
    OnConfigure();
}

void ColorGroup::OnFirstFrame() {
    if (_delay == 0) {
        Initialise();
    } else {
        EngineUtils::RunDelay(
            *this, [this] { Initialise(); }, _delay);
    }
}

void ColorGroup::Initialise() {
    _dicColor.clear();
    for (const auto& graphic : _graphics) {
        if (graphic) {
            _dicColor.emplace_back(graphic, graphic->GetColor());
        }
    }
    _start = true;
    _vRatio = std::clamp(_vRatio, 0.0f, 1.0f);
    Apply();
}

void ColorGroup::UpdateHSV(float v) {
    // Comparisons with NaN are false, so clamping would not remove it; it becomes 1, full
    // brightness, instead.
    _vRatio = std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
    if (_start) {
        Apply();
    }
}

void ColorGroup::Apply() {
    for (const auto& [graphic, recorded] : _dicColor) {
        engine::Graphic* g = graphic.Get();
        // An inactive graphic keeps its present colour until a later Apply finds it active.
        if (g == nullptr || !g->Object().ActiveInHierarchy()) {
            continue;
        }
        g->SetColor(ScaleValue(recorded, _vRatio));
    }
}

// HSV keeps hue and saturation when only the value changes, so scaling the value is scaling
// the three channels by the same factor.
engine::Color ColorGroup::ScaleValue(engine::Color color, float ratio) {
    // The value is the largest channel: (0.8, 0.4, 0.2) at ratio 0.5 has value 0.8, scaled 0.4 and
    // factor 0.5, giving (0.4, 0.2, 0.1). Black returns early because its factor would divide by
    // zero.
    const float value = std::max({color.r, color.g, color.b});
    if (value <= 0) {
        return {0, 0, 0, color.a};
    }
    const float scaled = value * ratio;
    const float factor = scaled / value;
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace krvo
