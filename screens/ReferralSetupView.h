// The referral step of the new-player set-up, which the set-up never queues: the invite-code
// box, whose action ends the step, with the invite bonus; skip ends the step.
// Main thread only; the set-up view's tree owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/BaseSetupView.h"
#include "screens/RedeemBox.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ReferralSetupView : public BaseSetupView {
public:
    static constexpr const char* REFERRALS_SETUP_VIEW = "ReferralSetupView";

    void SetParts(RedeemBox* redeemBox, ChipBox* redeemChipBox, engine::Button* skip) {
        _redeemBox = redeemBox;
        _redeemChipBox = redeemChipBox;
        _skip = skip;
    }

protected:
    void OnShow(const std::any& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<RedeemBox> _redeemBox;
    engine::Ref<ChipBox> _redeemChipBox;
    engine::Ref<engine::Button> _skip;
};

}  // namespace krvo
