// A bar whose rectangle widens to `maxWidth` × p (between `minWidth` and `maxWidth`) in 0.2 s.
// Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class Common_LoadingBar : public engine::Component {
public:
    static constexpr float GROW_TIME = 0.2f;

    void UpdateData(float percent);
    void ResetData();

    // What the template sets.
    void SetBar(engine::RectTransform* bar) { _percent = bar; }
    void SetWidths(float minWidth, float maxWidth) {
        _minWidth = minWidth;
        _maxWidth = maxWidth;
    }

private:
    engine::Ref<engine::RectTransform> _percent;
    float _minWidth = 32.0f;
    float _maxWidth = 250.0f;
};

}  // namespace krvo
