/*
 * Adds the video button to the base notice: a tap asks the current AppControl for a rewarded
 * video, and without one it does nothing.
 */
#include "screens/DailyBonusPopup.h"

#include "foundation/AppControl.h"

namespace krvo {

void DailyBonusPopup::OnAddEvent() {
    GetBonusPopup::OnAddEvent();
    if (engine::Button* ads = _adsAcceptButton.Get()) {
        _subscriptions.Add(ads->OnClick.Subscribe([this] {
            AppControl* controller = AppControl::Current();
            if (controller == nullptr) {
                return;
            }
            // The video's callback may come after the notice is gone, hence the Ref tested in it.
            engine::Ref<DailyBonusPopup> self(this);
            controller->ShowRewarded([self](bool completed) {
                if (self && !completed) {
                    self->HideLater(ACCEPT_CLOSE_DELAY);
                }
            });
        }));
    }
}

}  // namespace krvo
