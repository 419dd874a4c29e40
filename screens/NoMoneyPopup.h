// The not-enough-chips notice, which no screen opens: a video button that only closes it, the
// shop on its chip tab and the daily wheel. Main thread only; the popup controller owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class NoMoneyPopup : public KRVO_BasePopup {
public:
    static constexpr const char* NAME = "NoMoneyPopup";

    void SetParts(engine::Button* video, engine::Button* shop, engine::Button* dailyWheel) {
        _videoAdsButton = video;
        _shopButton = shop;
        _dailyWheelButton = dailyWheel;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _videoAdsButton;
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<engine::Button> _dailyWheelButton;
};

}  // namespace krvo
