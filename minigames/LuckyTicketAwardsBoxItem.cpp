/*
 * Fills one prize row by passing the rank and the prize to its three parts. Each part is checked
 * on its own, so a missing one leaves the others filled.
 */
#include "minigames/LuckyTicketAwardsBoxItem.h"

#include <string>

#include "foundation/ChipHelper.h"
#include "foundation/LanguageManager.h"

namespace krvo {

void LuckyTicketAwardsBoxItem::SetData(int32_t winRank, int64_t chip) {
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(winRank)));
    }
    if (engine::Text* text = _chipText.Get()) {
        text->SetText(ChipHelper::FormatFullChip(chip));
    }
    if (LuckyTicketMatchingBox* matching = _matchingBox.Get()) {
        matching->SetData(winRank);
    }
}

}  // namespace krvo
