// The Facebook-login bonus notice, which no screen opens: the bonus amount; its login button
// closes the notice and starts no login. Main thread only; the popup controller owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ChipBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class BonusFacebookLoginPopup : public KRVO_BasePopup {
public:
    static constexpr const char* NAME = "BonusFacebookLoginPopup";

    void SetParts(engine::Button* login, ChipBox* chipBox) {
        _loginFacebookButton = login;
        _chipBox = chipBox;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _loginFacebookButton;
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
