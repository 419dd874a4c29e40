// The rewards of a claimed gift code: the packages in a reward row that flies to the header
// 1 s after the popup shows. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>
#include <vector>

#include "backend/PackageData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/GiftItemBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class GiftClaimPopup : public BasePopup {
public:
    static constexpr std::string_view GIFT_CLAIM_POPUP = "GiftClaimPopup";
    static constexpr float CLAIM_DELAY = 1.0f;

    // The list itself is the popup's data.
    static BasePopup* ShowPopup(const std::vector<PackageData>& packages);

    // What the template sets.
    void SetParts(GiftItemBox* box, engine::Button* claim) {
        _giftItemBox = box;
        _claimButton = claim;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<GiftItemBox> _giftItemBox;
    engine::Ref<engine::Button> _claimButton;
};

}  // namespace krvo
