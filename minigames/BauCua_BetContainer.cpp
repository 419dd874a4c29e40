/*
 * Shows a stake in the box that the stored type picks, and resets and hides both boxes at zero or
 * less.
 */
#include "minigames/BauCua_BetContainer.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void BauCua_BetContainer::SetData(const std::string& type, int64_t bet) {
    _type = type;
    UpdateBet(bet);
}

void BauCua_BetContainer::UpdateBet(int64_t bet) {
    _bet = bet;
    ChipBox* chip = _chipBox.Get();
    GemBox* gem = _gemBox.Get();
    if (bet <= 0) {
        if (chip) {
            chip->Reset();
            chip->Object().SetActive(false);
        }
        if (gem) {
            gem->Reset();
            gem->Object().SetActive(false);
        }
        return;
    }
    // Only the matching box is touched, so SetData with a bet of 0 clears the other when the type
    // changes.
    if (_type == "CHIP" && chip) {
        chip->Object().SetActive(true);
        chip->UpdateData(bet);
    } else if (_type == "GEM" && gem) {
        gem->Object().SetActive(true);
        gem->UpdateData(bet);
    }
}

}  // namespace krvo
