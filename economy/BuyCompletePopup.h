// The result of a validated purchase: the packages granted, which fly to the header counters
// half a second after the popup shows; OK closes it. Opened by the app controller when the
// shop reports a purchase. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>
#include <vector>

#include "backend/PackageData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BuyCompletePopup : public BasePopup {
public:
    static constexpr std::string_view BUY_COMPLETE_POPUP = "BuyCompletePopup";
    static constexpr const char* PACKAGE_KEY = "packages";
    static constexpr float FLY_DELAY = 0.5f;

    // Opens "Popups/BuyCompletePopup" with {"packages"}.
    static void ShowPopup(const std::vector<PackageData>& packages);

    // What the template sets.
    void SetReceiveItemBox(ListPackageBox* box) { _receiveItemBox = box; }
    void SetOkeButton(engine::Button* oke) { _okeButton = oke; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _okeButton;
    engine::Ref<ListPackageBox> _receiveItemBox;
};

}  // namespace krvo
