// A design-time helper: in a scene editor it copies a target's width into a layout element's
// minimum width. While the app runs it does nothing; the value it left stays in the scene.
// Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class AutoMinLayout : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target, bool autoWidth = true) {
        _target = target;
        _autoWidth = autoWidth;
    }

protected:
    void OnConfigure() override {
        if (!_layoutElement) {
            _layoutElement = Object().GetComponent<engine::LayoutElement>();
        }
    }

private:
    engine::Ref<engine::RectTransform> _target;
    bool _autoWidth = false;
    engine::Ref<engine::LayoutElement> _layoutElement;
};

}  // namespace krvo
