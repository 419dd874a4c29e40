/*
 * Keeps the code it displays and passes it to the select handler on a press; both are read at the
 * press, so either may be set after the subscription.
 */
#include "screens/EmotionItem.h"

#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

void EmotionItem::SetData(const std::string& code) {
    _emotionCode = code;
    if (engine::Text* label = text.Get()) {
        label->SetText(code);
    }
}

void EmotionItem::OnAddEvent() {
    if (engine::Button* press = button.Get()) {
        _subscriptions.Add(press->OnClick.Subscribe([this] {
            if (SelectButtonHandler) {
                SelectButtonHandler(_emotionCode);
            }
        }));
    }
}

}  // namespace krvo
