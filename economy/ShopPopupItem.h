// One chip pack in the shop: its picture, amount with the running sale-off (and the old amount
// struck through), the sale share and countdown, the store price, its badges and VIP points,
// and the buy button. It refreshes when it becomes active, on sale-off changes and after each
// purchase. Main thread only; the shop box owns it and the widgets are the template's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/SaleOffBoxItem.h"
#include "economy/ShopService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

// The widgets a pack item shows; set by the template.
struct ShopItemParts {
    std::vector<std::string> sprites;
    engine::Image* image = nullptr;
    engine::Text* amountText = nullptr;
    engine::Text* oldAmountText = nullptr;
    engine::Text* saleOffText = nullptr;  // none on a gem pack
    engine::SceneObject* oldAmountObject = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* buyButton = nullptr;
    engine::SceneObject* hitObject = nullptr;
    engine::SceneObject* bestObject = nullptr;
    ValueBox* vipPointBox = nullptr;
    SaleOffBoxItem* saleOffBoxItem = nullptr;
};

class ShopPopupItem : public BaseView {
public:
    std::function<void(ShopPopupItem&)> OnClickBuyHandler;

    void UpdateData(const Shop& shop, int indexIcon);
    void UpdateInfo();
    [[nodiscard]] const Shop& shopData() const { return _shop; }
    [[nodiscard]] engine::Button* BuyButton() const { return _parts.buyButton; }
    [[nodiscard]] const std::string& Sprite() const { return _sprite; }

    void SetParts(ShopItemParts parts) { _parts = std::move(parts); }

protected:
    void OnInit() override;
    void OnActive() override { UpdateInfo(); }
    void OnAddEvent() override;

private:
    ShopItemParts _parts;
    Shop _shop;
    std::optional<ShopService::SaleOffData> _saleOff;
    std::string _sprite;
};

// One gem pack: the same without the sale share text.
class GemShopPopupItem : public BaseView {
public:
    std::function<void(GemShopPopupItem&)> OnClickBuyHandler;

    void UpdateData(const ShopService::GemShop& gemShop, int indexIcon);
    void UpdateInfo();
    [[nodiscard]] const ShopService::GemShop& GemShopData() const { return _gemShop; }
    [[nodiscard]] engine::Button* BuyButton() const { return _parts.buyButton; }
    [[nodiscard]] const std::string& Sprite() const { return _sprite; }

    void SetParts(ShopItemParts parts) { _parts = std::move(parts); }

protected:
    void OnInit() override;
    void OnActive() override { UpdateInfo(); }
    void OnAddEvent() override;

private:
    ShopItemParts _parts;
    ShopService::GemShop _gemShop;
    std::optional<ShopService::SaleOffData> _saleOff;
    std::string _sprite;
};

namespace shop_item {
// "+" + round half to even of percent x 100 (32-bit product) + "%": 0.125 gives "+12%".
[[nodiscard]] std::string SaleOffText(float percent);
}  // namespace shop_item

}  // namespace krvo
