// Sets its canvas's scale factor from the screen size: constant pixel size (a fixed factor) or
// scaled against a reference resolution, matching width, height or a blend of both, expanding
// (the whole reference area stays visible) or shrinking (the reference area fills the screen).
// Re-applied every frame at the layout step. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    [[nodiscard]] ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    [[nodiscard]] Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height (MatchWidthOrHeight only).
    [[nodiscard]] float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    [[nodiscard]] float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float factor);

    // The factor for a screen against a reference resolution (a zero reference side gives 1).
    [[nodiscard]] static float ComputeScaleFactor(Vector2 screen, Vector2 reference,
                                                  ScreenMatchMode mode, float match);
    // Writes the factor into the canvas on the same object.
    void Apply();

protected:
    void OnCreate() override;
    void OnEnable() override { Apply(); }

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

}  // namespace engine
