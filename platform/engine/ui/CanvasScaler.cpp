/*
 * Derives a scale factor from its settings and the screen and hands it to the canvas on the same
 * object. Each setter stores its value and then calls Apply, as do creation and enabling, so the
 * canvas follows at once. While disabled, settings are stored but the canvas keeps its last
 * factor.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    _constantScale = factor;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode,
                                       float match) {
    // Written as negated tests so that NaN sides also give 1.
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) {
        return 1.0f;
    }
    const float w = screen.x / reference.x;
    const float h = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blends in log space so that doubling and halving cancel: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, blend 0 and factor 1, where a plain average would give 1.25.
    const float blend = std::log2(w) + (std::log2(h) - std::log2(w)) * match;
    return std::pow(2.0f, blend);
}

void CanvasScaler::Apply() {
    Canvas* canvas = Object().GetComponent<Canvas>();
    if (canvas == nullptr || !Enabled()) {
        return;
    }
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        canvas->SetScaleFactor(_constantScale);
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    canvas->SetScaleFactor(ComputeScaleFactor(screen, _referenceResolution, _matchMode, _match));
}

void CanvasScaler::OnCreate() {
    UiSystem::Ensure();
    Apply();
}

}  // namespace engine
