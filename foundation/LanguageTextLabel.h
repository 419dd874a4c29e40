// Shows the localised text of its key in the plain text label of its own scene object, each
// time the view becomes active (a change of language shows at the next activation).
// Main thread only; owned by its scene object.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LanguageTextLabel : public BaseView {
public:
    LanguageTextLabel() = default;
    explicit LanguageTextLabel(std::string key) : _key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

protected:
    void OnConfigure() override;
    void OnActive() override;

private:
    std::string _key;
    engine::Ref<engine::Text> _text;
};

}  // namespace krvo
