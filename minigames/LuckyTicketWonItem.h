// One row of the lottery's winners feed: the winner's name, the six numbers joined by " - "
// with the positions from the rank on coloured (those need not match), the rank's title, the
// date, the win, and the win background for the top rank. A destroyed row stops its tweens.
// Main thread only; the object owns it; its parts are the template's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "minigames/LuckyTicketService.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicketWonItem : public engine::Component {
public:
    engine::Color _wrongColor{1, 0, 0, 1};
    std::optional<LuckyTicketService::LuckyTicket> LuckyTicketData;

    void SetData(const LuckyTicketService::LuckyTicket& ticket);

    // "RRGGBB" of the colour's red, green and blue, upper case.
    [[nodiscard]] static std::string HexRgb(engine::Color color);
    [[nodiscard]] static std::string NumbersText(const std::vector<int32_t>& numbers,
                                                 int32_t winRank, engine::Color wrongColor);

    struct Parts {
        engine::SceneObject* winBackground = nullptr;
        engine::Text* nameText = nullptr;
        engine::RichText* numberTicketText = nullptr;
        engine::Text* winRankText = nullptr;
        engine::Text* dateText = nullptr;
        engine::Text* chipText = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::SceneObject> _winBackground;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::RichText> _numberTicketText;
    engine::Ref<engine::Text> _winRankText;
    engine::Ref<engine::Text> _dateText;
    engine::Ref<engine::Text> _chipText;
};

}  // namespace krvo
