// One entry of the home carousel: it lights its ray while centred; tapping it hands the tap to
// the carousel, which centres it or, when it is centred already, calls OnSelect. The entries
// override OnCenter, OnOver and OnSelect. Main thread only; the scene owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/scroll/IScrollRectSnapItem.h"

namespace krvo {

class CenterItem : public BaseView, public IScrollRectSnapItem {
public:
    [[nodiscard]] int32_t Index() const override { return _index; }
    void SetIndex(int32_t index) override { _index = index; }
    [[nodiscard]] engine::RectTransform* rectTransform() const override;
    [[nodiscard]] engine::Button* button() const override { return _button.Get(); }
    [[nodiscard]] bool IsCenter() const { return _isCenter; }

    void OnCenter() override;
    void OnOver() override;
    void OnSelect() override {}

    // What the scene sets; the ray may be absent.
    void SetCenterParts(engine::Button* button, engine::SceneObject* rayObject) {
        _button = button;
        _rayObject = rayObject;
    }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _rayObject;
    int32_t _index = 0;
    bool _isCenter = false;
};

}  // namespace krvo
