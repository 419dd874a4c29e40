// The app's popup base: a BasePopup that plays the popup sound when it shows and when it
// hides. Main thread only.
#pragma once

#include "ui/popups/BasePopup.h"

namespace krvo {

class KRVO_BasePopup : public BasePopup {
protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
};

}  // namespace krvo
