/*
 * Shows one stake choice for the current level and currency, and reports whether it is chosen.
 */
#include "minigames/BauCua_ToggleBet.h"

namespace krvo {

void BauCua_ToggleBet::SetData(const std::string& type, int64_t betLevel) {
    // Stored first, because BetValue() below works from it.
    _betLevel = betLevel;
    if (ShortValueBox* box = _valueBox.Get()) {
        box->SetData(BetValue());
    }
    if (engine::SceneObject* chip = _chipIcon.Get()) {
        // A type other than CHIP or GEM hides both icons.
        chip->SetActive(type == "CHIP");
    }
    if (engine::SceneObject* gem = _gemIcon.Get()) {
        gem->SetActive(type == "GEM");
    }
}

bool BauCua_ToggleBet::IsSelected() const {
    const engine::Toggle* toggle = _toggle.Get();
    // A missing toggle counts as off.
    return toggle != nullptr && toggle->IsOn();
}

void BauCua_ToggleBet::SetToggle(bool on) {
    if (engine::Toggle* toggle = _toggle.Get()) {
        toggle->SetIsOn(on, false);
    }
}

}  // namespace krvo
