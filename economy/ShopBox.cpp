/*
 * Fills the chip and gem tabs with one clone per pack and locks their buy buttons while a purchase
 * is being started. Build makes the items once in OnInit, from the lists the shop service holds at
 * that moment. A tap turns the box's buttons off, and the service's processing and failure events
 * turn them off again and start the timer that turns them back on. Both boxes listen to the same
 * events, so a purchase in one also locks the other.
 */
#include "economy/ShopBox.h"

#include "foundation/EngineUtils.h"

namespace krvo {
namespace {

template <class Item, class Pack>
void Build(Item* base, engine::SceneObject* contain, const std::vector<Pack>& packs,
           std::vector<engine::Ref<Item>>& items, std::function<void(Item&)> onBuy) {
    if (base == nullptr || contain == nullptr)
        return;
    base->Object().SetActive(false);
    int indexIcon = 0;
    for (const Pack& pack : packs) {
        Item* item = EngineUtils::Clone(*base, contain);
        if (item == nullptr)
            continue;
        item->OnClickBuyHandler = onBuy;
        item->UpdateData(pack, indexIcon);
        // Each clone goes in front of the earlier ones, so packs A, B, C end up as C, B, A in the
        // container.
        item->Object().SetAsFirstSibling();
        items.emplace_back(item);
        item->Object().SetActive(pack.available);
        // Only available packs use up a picture index: with available, hidden, available, the
        // indices passed are 0, 1, 1.
        if (pack.available)
            ++indexIcon;
    }
}

template <class Item>
void SetInteractable(const std::vector<engine::Ref<Item>>& items, bool interactable) {
    for (const auto& ref : items)
        if (Item* item = ref.Get(); item != nullptr && item->BuyButton() != nullptr)
            item->BuyButton()->SetInteractable(interactable);
}

}  // namespace

void ShopBox::OnInit() {
    BaseView::OnInit();
    // The tap handler only disables; the timer that enables the buttons again is started by
    // DisableAllShopButtond when the service raises its processing event.
    Build<ShopPopupItem, Shop>(_baseShopPopupItem.Get(), _contain.Get(),
                               ShopService::Instance().Shops, shops,
                               [this](ShopPopupItem&) { SetButtons(false); });
}

void ShopBox::OnAddEvent() {
    BaseView::OnAddEvent();
    ShopService& shop = ShopService::Instance();
    _subscriptions.Add(
        shop.ProcessingClientIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
    _subscriptions.Add(shop.ProcessFailIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
}

void ShopBox::SetButtons(bool interactable) {
    SetInteractable(shops, interactable);
}

void ShopBox::DisableAllShopButtond() {
    SetButtons(false);
    // Stopping the earlier timer makes the lock run from the latest event: with events at 0 s and
    // 0.6 s, the buttons return at 1.6 s, not at 1 s.
    StopRoutine(_lock);
    _lock = EngineUtils::RunDelay(
        *this, [this] { SetButtons(true); }, LOCK_SECONDS);
}

void GemShopBox::OnInit() {
    BaseView::OnInit();
    Build<GemShopPopupItem, ShopService::GemShop>(_baseGemShopPopupItem.Get(), _contain.Get(),
                                                  ShopService::Instance().GemShops, shops,
                                                  [this](GemShopPopupItem&) { SetButtons(false); });
}

void GemShopBox::OnAddEvent() {
    BaseView::OnAddEvent();
    ShopService& shop = ShopService::Instance();
    _subscriptions.Add(
        shop.ProcessingClientIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
    _subscriptions.Add(shop.ProcessFailIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
}

void GemShopBox::SetButtons(bool interactable) {
    SetInteractable(shops, interactable);
}

void GemShopBox::DisableAllShopButtond() {
    SetButtons(false);
    StopRoutine(_lock);
    _lock = EngineUtils::RunDelay(
        *this, [this] { SetButtons(true); }, LOCK_SECONDS);
}

}  // namespace krvo
