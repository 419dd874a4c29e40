// A loading bar driven either by its image's fill amount or by its width (`max` × p between
// `min` and `max`). Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class LoadingBox : public engine::Component {
public:
    void SetValue(float percent, float time, float delay);
    void SetValueWithWidth(float percent, float time, float delay);
    void UpdateWidthLoading(float width);
    [[nodiscard]] float Percent() const { return _percent; }

    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }
    void SetWidths(float min, float max) {
        _min = min;
        _max = max;
    }

private:
    [[nodiscard]] float Width(float percent) const;

    engine::Ref<engine::Image> _image;
    float _percent = -1.0f;  // -1 or below: never set
    float _min = 32.0f;
    float _max = 270.0f;
};

}  // namespace krvo
