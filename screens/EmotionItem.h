// One emoticon of the picker: shows its character and hands it on when pressed. Main thread
// only; the picker's object owns it.
#pragma once

#include <functional>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class EmotionItem : public BaseComponent {
public:
    std::function<void(const std::string&)> SelectButtonHandler;

    void SetData(const std::string& code);
    [[nodiscard]] const std::string& Code() const { return _emotionCode; }

    // What the template sets.
    void SetParts(engine::Text* label, engine::Button* press) {
        text = label;
        button = press;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    std::string _emotionCode;
};

}  // namespace krvo
