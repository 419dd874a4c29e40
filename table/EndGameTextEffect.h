// A result word that grows in, stays 8 s, shrinks away and is gone. No screen uses it yet.
// Main thread only; the object owns it, and its tweens end with it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class EndGameTextEffect : public engine::Component {
public:
    // "Win", "Lose", "Suffocate" or "White win" for results 1 to 4; other results keep the
    // text.
    void Show(int32_t resultType);

    void SetResultText(engine::Text* text) { _resultText = text; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _resultText;
};

}  // namespace krvo
