// The rewarded-video badge of the top bar: shown while a video reward is left, with their
// count; its button opens the shop on the free-rewards tab. Follows RewardManager.
// Main thread only; its object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/SmallNotificationBox.h"

namespace krvo {

class RewardAdsBox : public BaseView {
public:
    static constexpr const char* TEMPLATE = "Boxes/RewardAdsBox";

    void SetParts(engine::SceneObject* root, SmallNotificationBox* notiBox,
                  engine::Button* shopButton) {
        this->root = root;
        _rewardNotiBox = notiBox;
        _shopButton = shopButton;
    }
    void Refresh();
    // The rewarded-video component's reward event would refresh the badge; nothing subscribes.
    void OnRewardedHandler() { Refresh(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::SceneObject> root;
    engine::Ref<SmallNotificationBox> _rewardNotiBox;
    engine::Ref<engine::Button> _shopButton;
};

}  // namespace krvo
