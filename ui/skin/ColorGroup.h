// Dims a group of graphics by scaling the brightness (HSV value) of the colours they had when
// the group started, alpha kept: 1 shows them as they were, 0 black. Main thread only; the
// object owns it.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"

namespace krvo {

class ColorGroup : public engine::Component {
public:
    // Clamped to [0, 1]; applied now when the group has started, else when it starts.
    void UpdateHSV(float v);
    [[nodiscard]] float VRatio() const { return _vRatio; }
    [[nodiscard]] bool Started() const { return _start; }

    // What the scene sets; without graphics, those of the element and its children.
    void SetGraphics(std::vector<engine::Ref<engine::Graphic>> graphics) {
        _graphics = std::move(graphics);
    }
    void SetDelay(float seconds) { _delay = seconds; }

    [[nodiscard]] static engine::Color ScaleValue(engine::Color color, float ratio);

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void Initialise();
    void Apply();

    float _vRatio = 1;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    float _delay = 0;
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> _dicColor;
    bool _start = false;
};

}  // namespace krvo
