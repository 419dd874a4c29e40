// Keeps a label as tall as its text (in canvas units, plus an offset), each frame. Main thread
// only; the object owns it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class UITextSize : public engine::Component {
public:
    void CalculatorSize(const std::string& text);

    void SetContentText(engine::Text* text) { _contentText = text; }
    void SetOffset(float offset) { _offset = offset; }
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _offset = 0;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace krvo
