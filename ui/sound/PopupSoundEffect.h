// Plays a named sound on its popup's open event and another on its close event; placed on a
// popup template. Main thread only; the popup's object owns it.
#pragma once

#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class PopupSoundEffect : public BaseComponent {
public:
    // What the template sets.
    void SetPopup(BasePopup* popup) { _popup = popup; }
    void SetSoundIds(std::string openId, std::string closeId) {
        _popupOpenSoundId = std::move(openId);
        _popupCloseSoundId = std::move(closeId);
    }

protected:
    void OnConfigure() override;
    void OnAddEvent() override;

private:
    std::string _popupOpenSoundId = "PopupOpen";
    std::string _popupCloseSoundId = "PopupClose";
    engine::Ref<BasePopup> _popup;
};

}  // namespace krvo
