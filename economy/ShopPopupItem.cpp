/*
 * Shows one chip or gem pack and starts its purchase. UpdateData stores a copy of the pack and of
 * its sale, then UpdateInfo redraws the widgets from those copies, so it can be called again at
 * any time without arguments. ShowCommon and Subscribe hold what the two item types share; the
 * amount text and the purchase call differ. A buy tap has two listeners: one tells the owning box,
 * the other starts the purchase in ShopService.
 */
#include "economy/ShopPopupItem.h"

#include <algorithm>

#include "economy/GameHelper.h"
#include "economy/IAP.h"
#include "foundation/ChipHelper.h"

namespace krvo {
namespace {

std::string PictureOf(const ShopItemParts& parts, int indexIcon) {
    if (parts.sprites.empty())
        return {};
    // The index is clamped to the list: with 3 sprites, 7 gives the last one and -1 the first. The
    // empty list has to be handled above, since size() - 1 would wrap around.
    size_t index = std::min(static_cast<size_t>(std::max(indexIcon, 0)), parts.sprites.size() - 1);
    return parts.sprites[index];
}

void ShowPicture(const ShopItemParts& parts, const std::string& sprite) {
    // An empty name leaves the image as the template set it.
    if (parts.image != nullptr && !sprite.empty()) {
        parts.image->SetSprite(sprite);
    }
}

std::string PriceOf(const std::string& productId) {
    IAP* iap = KRVO_IAP::GetInstance();
    // Without a store wrapper there is no price to ask for, so the text reads "N/A".
    return iap != nullptr ? iap->GetPrice(productId) : "N/A";
}

// What chip and gem items share: badges, VIP points, old amount, sale-off item, price.
void ShowCommon(const ShopItemParts& parts, bool hit, bool best, int64_t vipPoint,
                const std::optional<ShopService::SaleOffData>& saleOff, float p,
                const std::string& oldAmount, const std::string& productId) {
    if (parts.hitObject)
        parts.hitObject->SetActive(hit);
    if (parts.bestObject)
        parts.bestObject->SetActive(best);
    if (parts.vipPointBox)
        parts.vipPointBox->UpdateValue(vipPoint, 0.5f);
    // Callers pass p as 0 unless a sale is running, so the old amount shows only beside a raised
    // one.
    if (parts.oldAmountObject)
        parts.oldAmountObject->SetActive(p > 0.0f);
    if (p > 0.0f && parts.oldAmountText)
        parts.oldAmountText->SetText(oldAmount);
    // This tests the remaining time, not p, so a running sale of 0 percent still shows its
    // sale-off item while the old amount stays hidden.
    bool running = saleOff && saleOff->remainTime > 0;
    if (SaleOffBoxItem* item = parts.saleOffBoxItem) {
        item->Object().SetActive(running);
        if (running)
            item->UpdateData(*saleOff);
    }
    if (parts.priceText)
        parts.priceText->SetText(PriceOf(productId));
}

// The listeners capture the item by reference, so the subscriptions must not outlive it; both
// callers pass the item's own _subscriptions.
template <class Item>
void Subscribe(Item& item, engine::Subscriptions& subscriptions, const ShopItemParts& parts) {
    ShopService& shop = ShopService::Instance();
    subscriptions.Add(shop.OnUpdateSaleOffHandler.Subscribe([&item] { item.UpdateInfo(); }));
    subscriptions.Add(shop.BuyCompleteHandler.Subscribe(
        [&item](const std::vector<PackageData>*) { item.UpdateInfo(); }));
    if (parts.buyButton)
        subscriptions.Add(parts.buyButton->OnClick.Subscribe([&item] {
            // Tested at the tap rather than on subscribing, so the owner may set or change the
            // handler later.
            if (item.OnClickBuyHandler)
                item.OnClickBuyHandler(item);
        }));
}

}  // namespace

std::string shop_item::SaleOffText(float percent) {
    return "+" + GameHelper::RoundPercent(percent);
}

void ShopPopupItem::OnInit() {
    BaseView::OnInit();
}

void ShopPopupItem::OnAddEvent() {
    BaseView::OnAddEvent();
    Subscribe(*this, _subscriptions, _parts);
    // The lambda reads _shop at the tap, so it buys the pack of the latest UpdateData. The empty
    // callback means the outcome is heard through the service's events.
    if (_parts.buyButton)
        _subscriptions.Add(_parts.buyButton->OnClick.Subscribe(
            [this] { ShopService::Instance().Buy(_shop, {}); }));
}

void ShopPopupItem::UpdateData(const Shop& shop, int indexIcon) {
    _shop = shop;
    // The pointer leads into the service's sale map, which a new sale reply replaces, so the
    // record is copied instead of kept by pointer.
    const ShopService::SaleOffData* sale = ShopService::Instance().GetSaleOffByShopId(shop.id);
    _saleOff = sale ? std::optional(*sale) : std::nullopt;
    UpdateInfo();
    // The index is not stored, so the picture is chosen only here and UpdateInfo leaves it
    // unchanged.
    _sprite = PictureOf(_parts, indexIcon);
    ShowPicture(_parts, _sprite);
}

void ShopPopupItem::UpdateInfo() {
    // Percent is a fraction: a pack of 1000 chips at 0.25 shows 1250, with 1000 as the old amount.
    // Without a running sale p is 0 and WithSale returns the plain amount.
    float p = _saleOff && _saleOff->remainTime > 0 ? _saleOff->percent : 0.0f;
    if (_parts.amountText)
        _parts.amountText->SetText(
            ChipHelper::FormatChip(ShopService::WithSale(_shop.current_chip, p)));
    if (_parts.saleOffText)
        _parts.saleOffText->SetText(shop_item::SaleOffText(p));
    ShowCommon(_parts, _shop.hit, _shop.best, _shop.vipPoint, _saleOff, p,
               ChipHelper::FormatChip(_shop.current_chip), _shop.androidProductId);
}

void GemShopPopupItem::OnInit() {
    BaseView::OnInit();
}

void GemShopPopupItem::OnAddEvent() {
    BaseView::OnAddEvent();
    Subscribe(*this, _subscriptions, _parts);
    if (_parts.buyButton)
        _subscriptions.Add(_parts.buyButton->OnClick.Subscribe(
            [this] { ShopService::Instance().BuyGem(_gemShop, {}); }));
}

// Follows the same steps as the chip item: copy the pack and its sale, redraw, then choose the
// picture.
void GemShopPopupItem::UpdateData(const ShopService::GemShop& gemShop, int indexIcon) {
    _gemShop = gemShop;
    const ShopService::SaleOffData* sale = ShopService::Instance().GetSaleOffByShopId(gemShop.id);
    _saleOff = sale ? std::optional(*sale) : std::nullopt;
    UpdateInfo();
    _sprite = PictureOf(_parts, indexIcon);
    ShowPicture(_parts, _sprite);
}

void GemShopPopupItem::UpdateInfo() {
    float p = _saleOff && _saleOff->remainTime > 0 ? _saleOff->percent : 0.0f;
    if (_parts.amountText)
        _parts.amountText->SetText(ChipHelper::FormatGem(ShopService::WithSale(_gemShop.gem, p)));
    ShowCommon(_parts, _gemShop.hit, _gemShop.best, _gemShop.vipPoint, _saleOff, p,
               ChipHelper::FormatChip(_gemShop.gem), _gemShop.androidProductId);
}

}  // namespace krvo
