/*
 * Stores a seat's new balance, then raises the matching event with the value and its change.
 */
#include "minigames/BauCua_PlayerData.h"

namespace krvo {

void BauCua_PlayerData::UpdateChip(int64_t chip) {
    if (!playerInfo) {
        return;
    }
    // Read before overwriting: 500 to 800 raises 800 and 300.
    const int64_t old = playerInfo->chip;
    playerInfo->chip = chip;
    OnChangeChipHandler.Raise(chip, chip - old);
}

void BauCua_PlayerData::UpdateGem(int64_t gem) {
    if (!playerInfo) {
        return;
    }
    const int64_t old = playerInfo->gem;
    playerInfo->gem = gem;
    OnChangeGemHandler.Raise(gem, gem - old);
}

}  // namespace krvo
