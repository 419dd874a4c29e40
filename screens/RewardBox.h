// The rewarded-video box of the shop's free tab: the amount of a video, the videos left as a
// badge and as marks of those taken, the refill countdown once none is left; its button opens
// the video rewards popup. Follows RewardManager. Main thread only; its object owns it.
#pragma once

#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/RewardCheckerBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/SmallNotificationBox.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class RewardBox : public BaseView {
public:
    static constexpr const char* TEMPLATE = "Boxes/RewardBox";

    void SetParts(ChipBox* chipBox, TimeBox* timeBox, engine::Button* rewardButton,
                  SmallNotificationBox* notiBox, const std::vector<RewardCheckerBox*>& checkers) {
        _chipBox = chipBox;
        _timeBox = timeBox;
        _rewardButton = rewardButton;
        _rewardNotiBox = notiBox;
        _checkers.assign(checkers.begin(), checkers.end());
    }
    void Refresh();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<TimeBox> _timeBox;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<SmallNotificationBox> _rewardNotiBox;
    std::vector<engine::Ref<RewardCheckerBox>> _checkers;
};

}  // namespace krvo
