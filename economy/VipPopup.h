// The notice that the signed-in player's VIP level changed, with the player's avatar; accept
// closes it. Opened by the app controller. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class VipPopup : public BasePopup {
public:
    static constexpr std::string_view VIP_POPUP = "VipPopup";

    // Opens "Popups/VipPopup" without data.
    static void ShowPopup();

    // What the template sets.
    void SetAcceptButton(engine::Button* accept) { _acceptButton = accept; }
    void SetAvatar(AvatarBox* avatar) { _avatar = avatar; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<AvatarBox> _avatar;
};

}  // namespace krvo
