// Shows a gem amount in the gem format. The first value since creation or Reset shows at once;
// later changes squash the label flat, swap the text and grow it back. Main thread only; the
// object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Text.h"
#include "ui/text/SquashText.h"

namespace krvo {

class GemBox : public engine::Component {
public:
    static constexpr float SQUASH_TIME = 0.2f;

    void UpdateData(int64_t gem);
    void Reset();
    void UpdateText(bool animate);
    [[nodiscard]] int64_t Gem() const { return _gem; }
    [[nodiscard]] std::string FormatText() const;

    // What the template sets.
    void SetLabel(engine::Text* label) { _gemText = label; }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Text> _gemText;
    int64_t _gem = 0;
    SquashText _squash;
    bool _start = false;
    bool _first = true;
};

}  // namespace krvo
