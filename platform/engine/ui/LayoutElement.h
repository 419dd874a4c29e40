// Sizes an element asks of the layout group above it: minimum, preferred and flexible width
// and height (a negative value leaves the size to the element's content), or no layout at
// all. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    [[nodiscard]] bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    [[nodiscard]] float MinWidth() const { return _min[0]; }
    void SetMinWidth(float v) { _min[0] = v; }
    [[nodiscard]] float MinHeight() const { return _min[1]; }
    void SetMinHeight(float v) { _min[1] = v; }
    [[nodiscard]] float PreferredWidth() const { return _preferred[0]; }
    void SetPreferredWidth(float v) { _preferred[0] = v; }
    [[nodiscard]] float PreferredHeight() const { return _preferred[1]; }
    void SetPreferredHeight(float v) { _preferred[1] = v; }
    [[nodiscard]] float FlexibleWidth() const { return _flexible[0]; }
    void SetFlexibleWidth(float v) { _flexible[0] = v; }
    [[nodiscard]] float FlexibleHeight() const { return _flexible[1]; }
    void SetFlexibleHeight(float v) { _flexible[1] = v; }

    [[nodiscard]] float Min(int axis) const { return _min[axis]; }
    [[nodiscard]] float Preferred(int axis) const { return _preferred[axis]; }
    [[nodiscard]] float Flexible(int axis) const { return _flexible[axis]; }

private:
    bool _ignoreLayout = false;
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
};

// Where layout sizes come from: a layout group's content, a text's measure, then a
// LayoutElement's set values over both. Axis 0 is the width, 1 the height.
class LayoutUtility {
public:
    [[nodiscard]] static float MinSize(const SceneObject& object, int axis);
    [[nodiscard]] static float PreferredSize(const SceneObject& object, int axis);
    [[nodiscard]] static float FlexibleSize(const SceneObject& object, int axis);
};

}  // namespace engine
