// A percentage shown as a whole number with "%" and as a fill that moves to it in 0.35 s after
// a delay. Main thread only; the object owns it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class RatioBox : public engine::Component {
public:
    static constexpr float FILL_TIME = 0.35f;

    void UpdateValue(float ratio);
    // The nearest whole percent (an exact half to the even one) and "%".
    [[nodiscard]] static std::string FormatPercent(float ratio);

    // What the template sets.
    void SetParts(engine::Image* image, engine::Text* percentText, float delay) {
        _image = image;
        _percentText = percentText;
        _delay = delay;
    }

protected:
    void OnFirstFrame() override;

private:
    void Draw();

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _percentText;
    float _delay = 0.0f;
    float _ratio = 0.0f;
};

}  // namespace krvo
