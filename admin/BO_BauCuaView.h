// The console's dice tool in "BO_Home": locks the dice game for the typed number of days (no
// number or a negative one locks for 0 days). Main thread only; the scene owns it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_BauCuaView : public BaseComponent {
public:
    [[nodiscard]] static int32_t Days(const std::string& text);

    // What the template sets.
    void SetParts(engine::InputField* days, engine::Button* lock) {
        _dayTimeField = days;
        _lockBauCuaButton = lock;
    }

protected:
    void OnAddEvent() override;

private:
    void Lock();

    engine::Ref<engine::InputField> _dayTimeField;
    engine::Ref<engine::Button> _lockBauCuaButton;
};

}  // namespace krvo
