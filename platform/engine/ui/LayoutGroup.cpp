/*
 * Sizes and places rectangles from the wishes of their content. A group adds up its children's
 * sizes along its own direction and takes the largest across it, then gives each child an inset
 * and size from the left or top edge. Calculate only reads, so an outer group or a fitter can
 * measure a group before it is laid out; ApplyLayout does the writing. It starts from the group's
 * current size, so that size must be settled first.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {

void LayoutController::OnCreate() {
    UiSystem::Ensure();
}

RectTransform* LayoutController::Rect() const {
    return dynamic_cast<RectTransform*>(&Object().GetTransform());
}

// The list keeps the order of the object's children, which is also the order of placement.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (rect == nullptr) {
            continue;
        }
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element != nullptr && element->Enabled() && element->IgnoreLayout()) {
            continue;
        }
        children.push_back(rect);
    }
    return children;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    if (!_control[axis]) {
        // A child the group does not control reports its present size as both minimum and
        // preferred, so its slot is never squeezed below it.
        min = child.Size()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child.Object(), axis);
        preferred = LayoutUtility::PreferredSize(child.Object(), axis);
        flexible = LayoutUtility::FlexibleSize(child.Object(), axis);
    }
    // Expansion gives a child at least one share of the surplus: flexible 0 becomes 1, while 3
    // stays 3. For an uncontrolled child only the slot grows, not the child.
    if (_expand[axis]) {
        flexible = std::max(flexible, 1.0f);
    }
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calculate(int axis) const {
    const float padding =
        axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // True when the axis runs across the group's direction: a vertical group on axis 0 gives true
    // != false, so widths are compared, not summed.
    const bool alongOther = _vertical != (axis == 1);
    Totals totals{padding, padding, 0};
    size_t count = 0;
    for (const RectTransform* child : LayoutChildren()) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOther) {
            totals.min = std::max(min + padding, totals.min);
            totals.preferred = std::max(preferred + padding, totals.preferred);
            totals.flexible = std::max(flexible, totals.flexible);
        } else {
            totals.min += min + _spacing;
            totals.preferred += preferred + _spacing;
            totals.flexible += flexible;
        }
        ++count;
    }
    // Each child added a spacing, one too many: three children of 30 with spacing 5 and padding 10
    // make 115 - 5 = 110. An empty group added none and asks for its padding alone.
    if (!alongOther && count > 0) {
        totals.min -= _spacing;
        totals.preferred -= _spacing;
    }
    totals.preferred = std::max(totals.min, totals.preferred);
    return totals;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Calculate(axis).min;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Calculate(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    return Calculate(axis).flexible;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(_alignment);
    // Reads the alignment as a cell in a grid three wide, row by row, so the order of the enum
    // matters: index 5 gives 1 across (right) and 0.5 down (middle).
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float padding =
        axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    const float available = Rect()->Size()[axis];
    // The alignment fraction decides how much of the spare space goes in front: 200 available, 100
    // required and padding 10 on both sides leave 80, so centred content starts at 10 + 40 = 50.
    // Oversized content makes this negative and sticks out by the same fractions.
    const float surplus = available - (requiredWithoutPadding + padding);
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

// Needs a RectTransform on the group; ApplyLayout checks for it before calling.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rect = Rect();
    const float size = rect->Size()[axis];
    const bool alongOther = _vertical != (axis == 1);
    const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    const float alignment = AlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = LayoutChildren();
    if (alongOther) {
        const float inner =
            size - (axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom);
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner space, others stop at their preferred size: inner
            // 180, min 50 and preferred 100 give 100, or 180 when flexible. The inner max keeps
            // the upper bound from falling below min, which std::clamp requires.
            const float required =
                std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                child->SetInsetAndSizeFromParentEdge(edge, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: slot 180, size 60 and
                // alignment 0.5 move it by 60.
                const float actual = child->Size()[axis];
                child->SetInsetAndSizeFromParentEdge(edge, start + (required - actual) * alignment,
                                                     actual);
            }
        }
        return;
    }
    const Totals totals = Calculate(axis);
    float position = axis == 0 ? _padding.left : _padding.top;
    float flexMultiplier = 0;
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With no flexible child the whole row shifts by the alignment. Otherwise the children
        // take up the surplus and the row starts at the padding; a surplus of 60 over a flexible
        // total of 3 is 20 a share.
        if (totals.flexible == 0) {
            const float padding =
                axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
            // The totals include the padding, and StartOffset adds it again, so it is taken out
            // here.
            position = StartOffset(axis, totals.preferred - padding);
        } else {
            flexMultiplier = surplus / totals.flexible;
        }
    }
    float minMaxLerp = 0;
    // Tells how far the children get from minimum to preferred: totals 100 and 200 in a size of
    // 150 give 0.5. Equal totals would divide by zero and leave nothing to interpolate. Below the
    // minimum the value stays 0, and the children overrun the group.
    if (totals.min != totals.preferred) {
        minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        // The flexible part is above zero only once the preferred sizes are met: min 20, preferred
        // 40, lerp 1 and one share of 20 give 60.
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
        if (_control[axis]) {
            child->SetInsetAndSizeFromParentEdge(edge, position, childSize);
        } else {
            const float actual = child->Size()[axis];
            child->SetInsetAndSizeFromParentEdge(edge, position + (childSize - actual) * alignment,
                                                 actual);
        }
        // Advances by the slot, not the child's actual size, so an uncontrolled child does not
        // shift those after it.
        position += childSize + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    if (Rect() == nullptr) {
        return;
    }
    // Widths go first, so that measuring heights sees the widths just set.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void ContentSizeFitter::ApplyLayout() {
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (_fit[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float size = _fit[axis] == FitMode::MinSize
                               ? LayoutUtility::MinSize(Object(), axis)
                               : LayoutUtility::PreferredSize(Object(), axis);
        // Setting a size refreshes every rectangle below, so an equal one is skipped. The cast
        // needs RectAxis to number width 0 and height 1.
        if (rect->Size()[axis] != size) {
            rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
        }
    }
}

}  // namespace engine
