// The rewarded-video popup: one item per configured video of the cycle with its rewards and
// whether it was taken, the claim button while a video is left, else the refill countdown.
// A claim plays a video and asks the backend for the reward of the next slot, which flies from
// its item. Main thread only; the popup controller owns it.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/GiftAdsPopupItem.h"
#include "ui/boxes/TimeBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class GiftAdsPopup : public KRVO_BasePopup {
public:
    static constexpr const char* NAME = "GiftAdsPopup";

    static void ShowPopup();
    static void HidePopup();

    [[nodiscard]] std::vector<GiftAdsPopupItem*> Items() const;
    void Refresh();
    // The rewarded-video component's reward event would refresh it; nothing subscribes.
    void OnRewardedHandler() { Refresh(); }

    void SetParts(const std::vector<GiftAdsPopupItem*>& items, engine::Button* claim,
                  TimeBox* timeBox) {
        this->items.assign(items.begin(), items.end());
        _claimButton = claim;
        _timeBox = timeBox;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClickClaimButton();

    std::vector<engine::Ref<GiftAdsPopupItem>> items;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<TimeBox> _timeBox;
};

}  // namespace krvo
