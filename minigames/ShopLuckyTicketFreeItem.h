// The lottery shop's free ticket: the count a free claim gives, and either the countdown to
// the next one (shown only; the backend keeps its own timer) or the button that plays a
// rewarded video after a confirm; a video watched to the end takes the free ticket, one closed
// early sends nothing. Main thread only; the object owns it; its parts are the template's.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/RealCountdown.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class ShopLuckyTicketFreeItem : public BaseView {
public:
    static constexpr float COUNT_TIME = 0.5f;

    // What the template sets.
    void SetParts(ValueBox* ticketBox, engine::Button* adsButton, RealCountdown* countdown) {
        _ticketBox = ticketBox;
        _adsButton = adsButton;
        _realCountdown = countdown;
    }

    void OnClickAdsButton();

protected:
    void OnInit() override;
    void OnActive() override;
    void OnAddEvent() override;

private:
    void UpdateView();

    engine::Ref<ValueBox> _ticketBox;
    engine::Ref<engine::Button> _adsButton;
    engine::Ref<RealCountdown> _realCountdown;
};

}  // namespace krvo
