/*
 * Writes a signed amount into a text and colours it by its sign; zero gets no plus but takes the
 * positive colour.
 */
#include "table/ChangeChipEffect.h"

#include <string>

#include "platform/engine/SceneObject.h"

namespace krvo {

void ChangeChipEffect::UpdateValue(int64_t amount) {
    if (engine::Text* text = _text.Get()) {
        text->SetText((amount > 0 ? "+" : "") + std::to_string(amount));
        text->SetColor(amount < 0 ? _nagativeColor : _positiveColor);
    }
}

void ChangeChipEffect::Dispose(float delay) {
    engine::Destroy(Object(), delay);
}

}  // namespace krvo
