// One chat bubble at a seat: its text, how it grows in, and how it shrinks away and destroys
// itself 4 s after it began. The bubble layer owns it (its object is the layer's child).
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class InGameChatItem : public engine::Component {
public:
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float TURN_SECONDS = 0.5f;
    static constexpr float START_DEGREES = 60.0f;
    static constexpr float LIFE_SECONDS = 4.0f;

    // What the template sets.
    void SetLabel(engine::RichText* label) { _text = label; }

    // Markup-free text only: outside strings arrive escaped.
    void SetText(const std::string& markup);
    [[nodiscard]] std::string ShownText() const;
    // Starts collapsed and turned, grows and turns back, then shrinks and is destroyed.
    void Play();

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::RichText> _text;
};

}  // namespace krvo
