// The daily check-in popup: today's plain reward from the bonus service and a claim button
// that is shown while that reward is still open. The app controller queues its template after
// login when a reward is waiting. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class NewDailyBonusPopup : public BasePopup {
public:
    static constexpr const char* NAME = "NewDailyBonusPopup";
    static constexpr std::string_view NEW_DAILY_BONUS_POPUP = NAME;

    // Opens "Popups/NewDailyBonusPopup" without data.
    static void ShowPopup();

    // What the template sets.
    void SetRewardBox(ListPackageBox* rewards) { _normalRewards = rewards; }
    void SetClaimButton(engine::Button* claim) { _claimButton = claim; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    // Today's reward and the claim button from the bonus service's state.
    void Redraw();
    void OnClickClaimButtonHandler();

    engine::Ref<ListPackageBox> _normalRewards;
    engine::Ref<engine::Button> _claimButton;
};

}  // namespace krvo
