/*
 * Fills the prize rows from the lottery configuration at start and switches between the two scene
 * objects depending on whether there is one. A later call to OnUpdateConfig redraws the same rows.
 */
#include "minigames/LuckyTicketAwardsBox.h"

#include <string>

#include "backend/ConfigManager.h"
#include "platform/engine/Log.h"

namespace krvo {

void LuckyTicketAwardsBox::SetParts(
    engine::SceneObject* noData, engine::SceneObject* hasData,
    const std::array<LuckyTicketAwardsBoxItem*, AWARD_COUNT>& awards) {
    _noDataObject = noData;
    _hasDataObject = hasData;
    for (size_t i = 0; i < awards.size(); ++i) {
        _awards[i] = awards[i];
    }
}

void LuckyTicketAwardsBox::OnInit() {
    BaseView::OnInit();
    OnUpdateConfig();
}

void LuckyTicketAwardsBox::OnUpdateConfig() {
    const auto& config = ConfigManager::Instance().LuckyTicketConfig();
    if (engine::SceneObject* none = _noDataObject.Get()) {
        none->SetActive(!config.has_value());
    }
    if (engine::SceneObject* has = _hasDataObject.Get()) {
        has->SetActive(config.has_value());
    }
    if (!config) {
        return;
    }
    // Ranks index winChips directly but the rows from 0, so rank 1 uses winChips[1] and row 0;
    // winChips[0] is not shown.
    for (size_t rank = 1; rank <= AWARD_COUNT; ++rank) {
        LuckyTicketAwardsBoxItem* item = _awards[rank - 1].Get();
        if (item == nullptr) {
            continue;
        }
        // With four entries, 0 to 3, rank 4 has no prize and its row is hidden.
        if (rank >= config->winChips.size()) {
            engine::Log::Warning("LuckyTicketAwardsBox: no prize for rank " + std::to_string(rank));
            item->Object().SetActive(false);
            continue;
        }
        // Brings back a row that an earlier call may have hidden.
        item->Object().SetActive(true);
        item->SetData(static_cast<int32_t>(rank), config->winChips[rank]);
    }
}

}  // namespace krvo
