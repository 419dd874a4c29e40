// Copies another element's width and/or height (plus an offset) into a layout element's
// preferred size, late in each frame. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class FixElement : public engine::Component {
public:
    void SetLayoutElement(engine::LayoutElement* element) { _layoutElement = element; }
    void SetTarget(engine::RectTransform* target) { _target = target; }
    void SetSync(bool syncSize, bool useWidth, bool useHeigh, float xOffset = 0,
                 float yOffset = 0) {
        _syncSize = syncSize;
        _useWidth = useWidth;
        _useHeigh = useHeigh;
        _xOffset = xOffset;
        _yOffset = yOffset;
    }

protected:
    void OnLateFrame() override;

private:
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _target;
    bool _syncSize = false;
    bool _useWidth = false;
    bool _useHeigh = false;
    float _xOffset = 0;
    float _yOffset = 0;
};

}  // namespace krvo
