/*
 * Decides whether clipping rectangles cut off a screen point, walking from an object up to the
 * root. One rectangle that misses the point is enough, so nested clips act as their intersection.
 */
#include "platform/engine/ui/RectMask.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"

namespace engine {
namespace {

bool IsViewportOf(const ScrollView* scroll, const Transform& transform) {
    return scroll != nullptr && scroll->Enabled() && scroll->Viewport() == &transform;
}

}  // namespace

bool RectMask::Clips(const SceneObject& object) {
    if (const RectMask* mask = object.GetComponent<RectMask>();
        mask != nullptr && mask->Enabled()) {
        return true;
    }
    const Transform& transform = object.GetTransform();
    if (IsViewportOf(object.GetComponent<ScrollView>(), transform)) {
        return true;
    }
    const SceneObject* parent = object.Parent();
    // Only the direct parent is asked, so a viewport deeper below its scroll view needs its own
    // RectMask to clip.
    return parent != nullptr && IsViewportOf(parent->GetComponent<ScrollView>(), transform);
}

bool RectMask::ClipsOut(const SceneObject& object, Vector2 screen) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!Clips(*o)) {
            continue;
        }
        const auto* rect = dynamic_cast<const RectTransform*>(&o->GetTransform());
        // A clipping object with a plain transform has no rectangle and cuts nothing off.
        if (rect != nullptr && !rect->ContainsWorldPoint(screen)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
