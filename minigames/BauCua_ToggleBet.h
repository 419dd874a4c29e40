// One amount choice of the dice table's bet picker: a toggle worth the current level times
// its multiplier, shown with the chip or gem icon. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ShortValueBox.h"

namespace krvo {

class BauCua_ToggleBet : public BaseComponent {
public:
    int32_t Value = 1;  // the multiplier, set in the scene

    // type: "CHIP" or "GEM".
    void SetData(const std::string& type, int64_t betLevel);
    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] int64_t BetValue() const { return _betLevel * Value; }
    // Sets the toggle without telling anyone.
    void SetToggle(bool on);

    // What the scene sets.
    void SetParts(engine::Toggle* toggle, engine::SceneObject* chipIcon,
                  engine::SceneObject* gemIcon, ShortValueBox* valueBox) {
        _toggle = toggle;
        _chipIcon = chipIcon;
        _gemIcon = gemIcon;
        _valueBox = valueBox;
    }

private:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::SceneObject> _chipIcon;
    engine::Ref<engine::SceneObject> _gemIcon;
    engine::Ref<ShortValueBox> _valueBox;
    int64_t _betLevel = 0;
};

}  // namespace krvo
