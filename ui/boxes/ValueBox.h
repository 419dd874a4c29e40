// A counter that shows a whole number in "N0", optionally inside a format with "{0}"; the first
// value shows at once, later ones count to the new value over a given time. Main thread only;
// the object owns it and its labels are the template's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ValueBox : public engine::Component {
public:
    void UpdateValue(int64_t value, float time);
    void UpdateContent(int64_t value);
    [[nodiscard]] int64_t CurrentValue() const { return _currentValue; }
    [[nodiscard]] int64_t ToValue() const { return _toValue; }

    // What the template sets.
    void SetContent(std::string content) { _content = std::move(content); }
    void SetLabels(engine::Text* valueText, engine::RichText* valueTextMesh) {
        _valueText = valueText;
        _valueTextMesh = valueTextMesh;
    }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void StopCount();

    std::string _content;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::RichText> _valueTextMesh;
    int64_t _currentValue = 0;
    int64_t _toValue = 0;
    bool _firstTime = true;
};

}  // namespace krvo
