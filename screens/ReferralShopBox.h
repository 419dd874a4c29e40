// The referral entry of the shop's free tab: the invite bonus, and a button to the friends'
// scene on its referral tab; absent below the level that opens gift codes.
// Main thread only; its object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ReferralShopBox : public BaseView {
public:
    static constexpr const char* TEMPLATE = "Boxes/ReferralShopBox";
    static constexpr int32_t FRIEND_REFERRAL_TAB = 2;

    void SetParts(engine::Button* referralButton, ChipBox* chipBox) {
        _referralButton = referralButton;
        _chipBox = chipBox;
    }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _referralButton;
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
