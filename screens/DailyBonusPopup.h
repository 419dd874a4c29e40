// The single daily bonus notice with a second, video button: a video not completed closes the
// notice 2 s later, a completed one leaves it open (nothing settles what it would grant).
// No screen opens it today. Main thread only; the popup controller owns it.
#pragma once

#include "screens/GetBonusPopup.h"

namespace krvo {

class DailyBonusPopup : public GetBonusPopup {
public:
    // What the template sets.
    void SetAdsAcceptButton(engine::Button* button) { _adsAcceptButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _adsAcceptButton;
};

}  // namespace krvo
