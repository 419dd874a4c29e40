// Lets a label grow with its text on one line until it would wrap or pass a maximum width;
// from then on its preferred width stays at the maximum and it wraps. Checks late in each frame
// until it has pinned the width. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/LayoutElement.h"

namespace krvo {

class LimitLayoutElement : public engine::Component {
public:
    void SetLayout(engine::LayoutElement* layout) { _layout = layout; }
    void SetMax(float max) { _max = max; }
    void SetMinHeight(float height) { _minHeight = height; }
    [[nodiscard]] float MinHeight() const { return _minHeight; }
    [[nodiscard]] bool Running() const { return _run; }

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    [[nodiscard]] engine::Vector2 Size() const;

    engine::Ref<engine::LayoutElement> _layout;
    float _max = 400;
    float _minHeight = 0;  // 0: not yet measured
    bool _run = true;
};

}  // namespace krvo
