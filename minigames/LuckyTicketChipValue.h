// An amount that counts linearly to each new value (the lottery's pot): the first value shows at
// once, each later one counts from the amount shown over the given seconds, one step per frame.
// The text is the amount in "N0". Main thread only; the object owns it, the label is the
// template's.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicketChipValue : public engine::Component {
public:
    static constexpr float DEFAULT_LERP_DURATION = 0.5f;

    void SetData(int64_t value, float lerpDuration = DEFAULT_LERP_DURATION);

    [[nodiscard]] int64_t ShownValue() const { return _shown; }
    [[nodiscard]] int64_t TargetValue() const { return _target; }

    // What the template sets.
    void SetText(engine::Text* text) { _text = text; }

protected:
    void OnFrame() override;

private:
    void Show(int64_t value);

    engine::Ref<engine::Text> _text;
    float _lerpDuration = DEFAULT_LERP_DURATION;
    float _elapsed = 0;
    int64_t _from = 0;
    int64_t _target = 0;
    int64_t _shown = 0;
    bool _counting = false;
    bool _firstTime = true;
};

}  // namespace krvo
