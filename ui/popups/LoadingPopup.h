// The loading overlay shown around slow operations: at most one is open; unless opened with
// autoClose false it closes itself 10 s after it shows, so a lost reply never blocks the
// screen. Main thread only.
#pragma once

#include <string_view>

#include "platform/engine/Routine.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class LoadingPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view LOADING_POPUP = "LoadingPopup";
    static constexpr float AUTO_CLOSE_SECONDS = 10.0f;

    // Null when an overlay is already open (nothing is opened then) or when the template's
    // popup is of another class.
    static LoadingPopup* ShowPopup(bool autoClose);
    static void HidePopup();

protected:
    void OnShow(const PopupData& data) override;

private:
    engine::Routine AutoClose();
};

}  // namespace krvo
