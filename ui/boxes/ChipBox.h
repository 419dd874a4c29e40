// Shows a chip amount in one of the chip formats (full, short or the standard one). The first
// value since creation or Reset shows at once; later changes squash the label flat, swap the
// text and grow it back. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Text.h"
#include "ui/text/SquashText.h"

namespace krvo {

class ChipBox : public engine::Component {
public:
    static constexpr float SQUASH_TIME = 0.2f;

    void UpdateData(int64_t chip);
    void Reset();
    void SetColor(engine::Color color);
    void UpdateText(bool animate);
    [[nodiscard]] int64_t Chip() const { return _chip; }
    [[nodiscard]] std::string FormatText() const;

    // What the template sets.
    void SetLabel(engine::Text* label) { _chipText = label; }
    void SetFormat(bool isFull, bool isSmall) {
        _isFull = isFull;
        _isSmall = isSmall;
    }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Text> _chipText;
    bool _isFull = false;
    bool _isSmall = false;
    int64_t _chip = 0;
    SquashText _squash;
    bool _start = false;
    bool _first = true;
};

}  // namespace krvo
