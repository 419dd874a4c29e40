/*
 * Shortens a number for a label by whole division, so the rest is dropped and never rounded up.
 */
#include "ui/boxes/ShortValueBox.h"

#include "foundation/NumberFormat.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

std::string ShortValueBox::Format(int64_t value) {
    // Millions are tested first, since they would also pass the thousands test. 1,999 reads 1K and
    // 999,999 reads 999K.
    if (value >= 1'000'000) {
        return NumberFormat::N0(value / 1'000'000) + "M";
    }
    if (value >= 1'000) {
        return NumberFormat::N0(value / 1'000) + "K";
    }
    return NumberFormat::N0(value);
}

void ShortValueBox::SetData(int64_t value) {
    _value = value;
    if (engine::RichText* label = _valueTextMesh.Get()) {
        label->SetText(Format(value));
    }
}

void ShortValueBox::OnDestroy() {
    engine::Tweens::Kill(engine::TweenTarget::Of(*this).Key());
}

}  // namespace krvo
