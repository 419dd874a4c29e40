/*
 * Measures how large an object wants to be along one axis. The three public calls share one
 * measurement: the largest wish among the enabled groups and texts on the object, which an enabled
 * LayoutElement may then replace. A nested group is measured through its own children, so one call
 * can walk a whole subtree.
 */
#include "platform/engine/ui/LayoutElement.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

float Measure(const SceneObject& object, int axis, Kind kind) {
    float min = 0, preferred = 0, flexible = 0;
    for (Component* c : object.Components()) {
        if (!c->Enabled()) {
            continue;
        }
        if (auto* group = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c)) {
            const HorizontalOrVerticalLayoutGroup::Totals totals = group->Calculate(axis);
            min = std::max(min, totals.min);
            preferred = std::max(preferred, totals.preferred);
            flexible = std::max(flexible, totals.flexible);
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            // Text asks for no minimum, so a crowded group may shrink it to nothing unless a
            // LayoutElement sets one.
            preferred =
                std::max(preferred, axis == 0 ? text->PreferredWidth() : text->PreferredHeight());
        }
    }
    if (const LayoutElement* element = object.GetComponent<LayoutElement>();
        element && element->Enabled()) {
        // Zero counts as set: a content minimum of 50 with Min 0 gives 0, while -1 keeps the 50.
        if (element->Min(axis) >= 0) {
            min = element->Min(axis);
        }
        if (element->Preferred(axis) >= 0) {
            preferred = element->Preferred(axis);
        }
        if (element->Flexible(axis) >= 0) {
            flexible = element->Flexible(axis);
        }
    }
    switch (kind) {
        case Kind::Min:
            return min;
        case Kind::Preferred:
            // Groups interpolate from minimum to preferred, so preferred must not be smaller: min
            // 80 and preferred 50 give 80.
            return std::max(min, preferred);
        case Kind::Flexible:
            return flexible;
    }
    return 0;
}

}  // namespace

float LayoutUtility::MinSize(const SceneObject& object, int axis) {
    return Measure(object, axis, Kind::Min);
}
float LayoutUtility::PreferredSize(const SceneObject& object, int axis) {
    return Measure(object, axis, Kind::Preferred);
}
float LayoutUtility::FlexibleSize(const SceneObject& object, int axis) {
    return Measure(object, axis, Kind::Flexible);
}

}  // namespace engine
