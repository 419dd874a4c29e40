// The lottery's winner popup: the rank's title, the win counting up, the special mark of the
// top rank and the claimed ticket's numbers; the win flies to the header a second after it
// shows, and the popup closes itself after five seconds or at once on OK. Main thread only;
// the popup controller owns it.
#pragma once

#include <array>
#include <string_view>

#include "minigames/LuckyTicketNumberBox.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ValueBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class LuckyTicketWinnerPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "LuckyTicketWinnerPopup";
    static constexpr const char* RESULT_KEY = "luckyClaimResult";
    static constexpr float COUNT_TIME = 0.5f;
    static constexpr float FLY_DELAY = 1.0f;
    static constexpr int64_t FLY_CHIPS = 10000;
    static constexpr float CLOSE_AFTER = 5.0f;

    // Opens "Popups/LuckyTicketWinnerPopup" with {"luckyClaimResult": result} after 0.3 s.
    static void ShowPopup(const LuckyTicketService::LuckyClaimResult& result);

    // What the template sets.
    void SetParts(
        engine::Button* ok, engine::Text* winRank, ValueBox* chip, engine::SceneObject* special,
        const std::array<LuckyTicketNumberBox*, LuckyTicketService::NUMBER_COUNT>& numbers);

protected:
    void OnCreate() override;
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Text> _winrankText;
    engine::Ref<ValueBox> _chipText;
    engine::Ref<engine::SceneObject> _specialObject;
    std::array<engine::Ref<LuckyTicketNumberBox>, LuckyTicketService::NUMBER_COUNT> _numberBoxs;
};

}  // namespace krvo
