/*
 * Sizes a root canvas to the screen and answers scale and sorting questions for nested ones.
 * Changes of render mode or scale factor refit at once, and creation ensures the UI system before
 * the first fit. Nested canvases keep their own stored values but read the scale, and the order
 * unless overriding, from the topmost canvas above them.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    const Canvas* self = this;
    if (!IsRootCanvas()) {
        if (SceneObject* parent = Object().Parent()) {
            if (Canvas* root = parent->GetComponentInParent<Canvas>(true)) {
                self = root->RootCanvas();
            }
        }
    }
    return self->_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // The lower limit keeps FitToScreen from dividing by zero; NaN and infinity become 1.
    _scaleFactor = std::isfinite(factor) ? std::max(factor, 1e-4f) : 1.0f;
    FitToScreen();
}

bool Canvas::IsRootCanvas() const {
    SceneObject* parent = Object().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

// Keeps climbing after a match, so the last canvas found, the topmost, wins.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

int Canvas::EffectiveSortingOrder() {
    return IsRootCanvas() || _overrideSorting ? _sortingOrder : RootCanvas()->SortingOrder();
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas() || _renderMode == RenderMode::WorldSpace) {
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(&Object().GetTransform());
    if (rect == nullptr) {
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // On a 1920 by 1080 screen at factor 2 the size is 960 by 540; the local scale of 2 set below
    // brings it back to full pixels.
    const Vector2 size{width / _scaleFactor, height / _scaleFactor};
    if (rect->SizeDelta() != size || rect->AnchorMin() != Vector2::Zero() ||
        rect->AnchorMax() != Vector2::Zero()) {
        rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    rect->SetAnchoredPosition({width / 2, height / 2});
    rect->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
}

void Canvas::OnCreate() {
    UiSystem::Ensure();
    FitToScreen();
}

}  // namespace engine
