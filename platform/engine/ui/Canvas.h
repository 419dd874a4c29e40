// The root of a UI tree. A root screen-space canvas covers the screen: its rectangle is the
// screen size divided by its scale factor and its world units are screen pixels, so hit
// testing compares screen points with world corners. Canvases are hit-tested and drawn in
// sorting order (higher on top); a nested canvas shares its root's order unless it overrides
// sorting. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    [[nodiscard]] RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    [[nodiscard]] Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    [[nodiscard]] bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override) { _overrideSorting = override; }
    [[nodiscard]] float ScaleFactor() const;
    // Values below a tiny positive number are raised to it.
    void SetScaleFactor(float factor);

    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Canvas* RootCanvas();
    // The order used to sort hits: its own when root or overriding, else its root's.
    [[nodiscard]] int EffectiveSortingOrder();
    // A root screen-space canvas takes the screen's size (done by the UI every frame too).
    void FitToScreen();

protected:
    void OnCreate() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
};

}  // namespace engine
