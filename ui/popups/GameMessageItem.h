// One toast: a text label in a layout rectangle. Copied from the toast view's template.
// Main thread only; the toast view's object owns each copy.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class GameMessageItem : public engine::Component {
public:
    void UpdateMessage(const std::string& message);
    [[nodiscard]] engine::RectTransform* Rect() const;
    [[nodiscard]] engine::Text* MessageText() const { return _messageText.Get(); }

    // What the template sets.
    void SetMessageText(engine::Text* text) { _messageText = text; }

private:
    engine::Ref<engine::Text> _messageText;
};

}  // namespace krvo
