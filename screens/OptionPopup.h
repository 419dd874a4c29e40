// The options popup. For now it shows this build's version and offers logout; its other
// switches and links complete it later. Widgets open it by the name OPTION_POPUP without data.
// Main thread only; the popup controller owns it.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class OptionPopup : public KRVO_BasePopup {
public:
    static constexpr const char* OPTION_POPUP = "OptionPopup";

    // Opens "Popups/OptionPopup" without data.
    static void ShowPopup();

    // What the template sets.
    void SetVersionText(engine::Text* version) { _versionNumberText = version; }
    void SetLogoutButton(engine::Button* logout) { _logoutButton = logout; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _versionNumberText;
    engine::Ref<engine::Button> _logoutButton;
};

}  // namespace krvo
