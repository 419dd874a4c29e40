// Layout controllers, run by the UI at the layout step, parents before children:
// HorizontalLayoutGroup / VerticalLayoutGroup place their active children one after another
// with padding and spacing (sizing them when they control the child size), and
// ContentSizeFitter sizes its own rectangle to its content. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutController : public Component {
public:
    // Runs now; the UI also runs every controller at each layout step.
    virtual void ApplyLayout() = 0;
    // Among controllers at the same depth, lower runs first (a fitter before a group).
    [[nodiscard]] virtual int LayoutOrder() const { return 1; }

protected:
    void OnCreate() override;
    [[nodiscard]] RectTransform* Rect() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutController {
public:
    [[nodiscard]] RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    [[nodiscard]] float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    [[nodiscard]] TextAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAlignment alignment) { _alignment = alignment; }
    [[nodiscard]] bool ChildControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool v) { _control[0] = v; }
    [[nodiscard]] bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool v) { _control[1] = v; }
    [[nodiscard]] bool ChildForceExpandWidth() const { return _expand[0]; }
    void SetChildForceExpandWidth(bool v) { _expand[0] = v; }
    [[nodiscard]] bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandHeight(bool v) { _expand[1] = v; }
    [[nodiscard]] bool IsVertical() const { return _vertical; }

    struct Totals {
        float min, preferred, flexible;
    };
    // Sizes of the content along an axis (padding included), all three in one pass.
    [[nodiscard]] Totals Calculate(int axis) const;
    [[nodiscard]] float MinSize(int axis) const;
    [[nodiscard]] float PreferredSize(int axis) const;
    [[nodiscard]] float FlexibleSize(int axis) const;
    // The children the group places: active, with a rect, not ignoring layout.
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;

    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    [[nodiscard]] float StartOffset(int axis, float requiredWithoutPadding) const;
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    void SetChildrenAlongAxis(int axis);

    RectOffset _padding;
    float _spacing = 0;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _control[2] = {true, true};
    bool _expand[2] = {true, true};
    bool _vertical;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public LayoutController {
public:
    [[nodiscard]] FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode) { _fit[0] = mode; }
    [[nodiscard]] FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode) { _fit[1] = mode; }

    void ApplyLayout() override;
    [[nodiscard]] int LayoutOrder() const override { return 0; }

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
