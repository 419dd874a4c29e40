// Shows the localised text of its key, markup included, in the rich text label of its own
// scene object, each time the view becomes active. Main thread only; owned by its scene object.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class LanguageStyledTextLabel : public BaseView {
public:
    LanguageStyledTextLabel() = default;
    explicit LanguageStyledTextLabel(std::string key) : _key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

protected:
    void OnConfigure() override;
    void OnActive() override;

private:
    std::string _key;
    engine::Ref<engine::RichText> _text;
};

}  // namespace krvo
