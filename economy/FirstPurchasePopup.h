// The first-purchase offer: the chip pack of the best running sale-off with its bonus, or,
// with no chip sale-off running, the first available chip pack at +0. Its button opens the
// chip shop and closes the offer. Main thread only; the popup controller owns it.
#pragma once

#include <optional>
#include <string_view>

#include "economy/ShopService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ChipBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class FirstPurchasePopup : public BasePopup {
public:
    static constexpr std::string_view FIRST_PURCHASE_POPUP = "FirstPurchasePopup";

    static FirstPurchasePopup* ShowPopup();

    [[nodiscard]] const std::optional<Shop>& DataShop() const { return _dataShop; }

    void SetParts(engine::Button* purchaseButton, ChipBox* chipBox, engine::Text* content) {
        _purchaseButton = purchaseButton;
        _chipBox = chipBox;
        _content = content;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _purchaseButton;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<engine::Text> _content;
    std::optional<Shop> _dataShop;
};

}  // namespace krvo
