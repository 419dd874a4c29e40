// A compact counter: whole millions with "M", whole thousands with "K", smaller (and negative)
// values in full "N0". Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class ShortValueBox : public engine::Component {
public:
    void SetData(int64_t value);
    [[nodiscard]] static std::string Format(int64_t value);

    // What the template sets.
    void SetLabel(engine::RichText* label) { _valueTextMesh = label; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::RichText> _valueTextMesh;
    int64_t _value = 0;
};

}  // namespace krvo
