// The lottery's prize table: ranks 1 to 4 with their prizes from the lottery configuration
// (the top rank's pot is never listed here), or the no-data object without a configuration.
// Main thread only; the object owns it; its parts are the template's.
#pragma once

#include <array>

#include "foundation/BaseView.h"
#include "minigames/LuckyTicketAwardsBoxItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class LuckyTicketAwardsBox : public BaseView {
public:
    static constexpr size_t AWARD_COUNT = 4;

    // Draws the table from the configuration held now; nothing calls it on a configuration
    // update.
    void OnUpdateConfig();

    // What the template sets.
    void SetParts(engine::SceneObject* noData, engine::SceneObject* hasData,
                  const std::array<LuckyTicketAwardsBoxItem*, AWARD_COUNT>& awards);

protected:
    void OnInit() override;

private:
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> _hasDataObject;
    std::array<engine::Ref<LuckyTicketAwardsBoxItem>, AWARD_COUNT> _awards;
};

}  // namespace krvo
