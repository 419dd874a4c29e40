// Opens the shop on its tab one frame after the click. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class OpenShopButtonControl : public BaseButtonControl {
public:
    // The shop popup's template name; its one argument is the tab index, passed boxed.
    static constexpr std::string_view SHOP_POPUP = "ShopPopup";

    // What the template sets.
    void SetIndexShop(int32_t index) { _indexShop = index; }

protected:
    void OnClickButtonHandler() override;

private:
    int32_t _indexShop = 0;
};

}  // namespace krvo
