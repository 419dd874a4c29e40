// The chip tab's pack list (ShopBox) and the gem tab's (GemShopBox): one item per pack of the
// shop service, built once when the box first initialises, in reverse list order, the packs
// not available hidden; every buy button locks for 1 s from a tap. Main thread only; the box
// owns its items (children of the container), the base item is the template's.
#pragma once

#include <vector>

#include "economy/ShopPopupItem.h"
#include "economy/ShopService.h"
#include "foundation/BaseView.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

// One box over the packs a member of the shop service holds, shown by clones of Item.
template <class Item, class Pack, std::vector<Pack> ShopService::*Packs>
class PackShopBox : public BaseView {
public:
    static constexpr float LOCK_SECONDS = 1.0f;

    void DisableAllShopButtond() {
        SetButtons(false);
        StopRoutine(_lock);
        _lock = EngineUtils::RunDelay(
            *this, [this] { SetButtons(true); }, LOCK_SECONDS);
    }
    [[nodiscard]] const std::vector<engine::Ref<Item>>& Items() const { return _items; }

    void SetParts(Item* baseItem, engine::SceneObject* contain) {
        _baseItem = baseItem;
        _contain = contain;
    }

protected:
    void OnInit() override {
        BaseView::OnInit();
        Item* base = _baseItem.Get();
        engine::SceneObject* contain = _contain.Get();
        if (base == nullptr || contain == nullptr)
            return;
        base->Object().SetActive(false);
        int indexIcon = 0;
        for (const Pack& pack : ShopService::Instance().*Packs) {
            Item* item = EngineUtils::Clone(*base, contain);
            if (item == nullptr)
                continue;
            item->OnClickBuyHandler = [this](Item&) {
                SetButtons(false);
            };
            item->UpdateData(pack, indexIcon);
            item->Object().SetAsFirstSibling();
            _items.emplace_back(item);
            item->Object().SetActive(pack.available);
            if (pack.available)
                ++indexIcon;
        }
    }
    void OnAddEvent() override {
        BaseView::OnAddEvent();
        ShopService& shop = ShopService::Instance();
        _subscriptions.Add(
            shop.ProcessingClientIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
        _subscriptions.Add(
            shop.ProcessFailIAPHandler.Subscribe([this] { DisableAllShopButtond(); }));
    }

private:
    void SetButtons(bool interactable) {
        for (const auto& ref : _items)
            if (Item* item = ref.Get(); item != nullptr && item->BuyButton() != nullptr)
                item->BuyButton()->SetInteractable(interactable);
    }

    engine::Ref<Item> _baseItem;
    engine::Ref<engine::SceneObject> _contain;
    std::vector<engine::Ref<Item>> _items;
    engine::RoutineHandle _lock;
};

class ShopBox : public PackShopBox<ShopPopupItem, Shop, &ShopService::Shops> {};
class GemShopBox
    : public PackShopBox<GemShopPopupItem, ShopService::GemShop, &ShopService::GemShops> {};

}  // namespace krvo
