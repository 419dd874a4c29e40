// The invite-code popup, which no screen opens: the redeem box with the invite bonus; skip runs
// the caller's action and closes. Main thread only; the popup controller owns it.
#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/RedeemBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ReferralsPopup : public BasePopup {
public:
    static constexpr const char* NAME = "ReferralsPopup";
    using Callback = std::function<void()>;

    // Opens "Popups/ReferralsPopup" with the action as its data.
    static void ShowPopup(Callback callback);

    void SetParts(RedeemBox* redeemBox, ChipBox* redeemChipBox, engine::Button* skip) {
        _redeemBox = redeemBox;
        _redeemChipBox = redeemChipBox;
        this->skip = skip;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<RedeemBox> _redeemBox;
    engine::Ref<ChipBox> _redeemChipBox;
    engine::Ref<engine::Button> skip;
    Callback callback;
};

}  // namespace krvo
