// A list section title. Main thread only; the object owns it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class TitleItem : public engine::Component {
public:
    void SetData(const std::string& text) {
        if (engine::Text* label = _contentText.Get()) {
            label->SetText(text);
        }
    }
    void SetContentText(engine::Text* text) { _contentText = text; }

private:
    engine::Ref<engine::Text> _contentText;
};

}  // namespace krvo
