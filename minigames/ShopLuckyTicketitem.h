// One ticket pack of the lottery shop: the pack's ticket count and its gem price from the
// lottery configuration, and a buy button that checks the gems first (the not-enough-gems
// notice, no confirm), then asks to confirm; the backend charges what it computes, and the
// bought tickets fly to the ticket place. Main thread only; the object owns it; its parts are
// the template's.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class ShopLuckyTicketitem : public BaseView {
public:
    static constexpr float COUNT_TIME = 0.5f;

    int32_t _shopId = 0;  // index into the configuration's shopTickets

    // What the template sets.
    void SetParts(ValueBox* ticketBox, ValueBox* diamonBox, engine::Button* buyButton) {
        _ticketBox = ticketBox;
        _diamonBox = diamonBox;
        _buyButton = buyButton;
    }
    [[nodiscard]] int32_t Tickets() const { return _tickets; }
    [[nodiscard]] int64_t TotalGem() const { return _totalGem; }

    void OnClickBuyButton();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<ValueBox> _ticketBox;
    engine::Ref<ValueBox> _diamonBox;
    engine::Ref<engine::Button> _buyButton;
    int32_t _tickets = 0;
    int64_t _totalGem = 0;
    bool _hasPack = false;
};

}  // namespace krvo
