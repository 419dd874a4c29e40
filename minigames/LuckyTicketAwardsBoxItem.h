// One row of the lottery's prize table: the rank's title, its prize in full chip format and the
// slots that must match. Main thread only; the object owns it; its parts are the template's.
#pragma once

#include <cstdint>

#include "minigames/LuckyTicketMatchingBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicketAwardsBoxItem : public engine::Component {
public:
    void SetData(int32_t winRank, int64_t chip);

    // What the template sets.
    void SetParts(engine::Text* title, engine::Text* chip, LuckyTicketMatchingBox* matching) {
        _titleText = title;
        _chipText = chip;
        _matchingBox = matching;
    }
    [[nodiscard]] LuckyTicketMatchingBox* MatchingBox() const { return _matchingBox.Get(); }

private:
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _chipText;
    engine::Ref<LuckyTicketMatchingBox> _matchingBox;
};

}  // namespace krvo
