// The chip tab's pack list (ShopBox) and the gem tab's (GemShopBox): one item per pack of the
// shop service, built once when the box first initialises, in reverse list order, the packs
// not available hidden; every buy button locks for 1 s from a tap. Main thread only; the box
// owns its items (children of the container), the base item is the template's.
#pragma once

#include <vector>

#include "economy/ShopPopupItem.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class ShopBox : public BaseView {
public:
    static constexpr float LOCK_SECONDS = 1.0f;

    void DisableAllShopButtond();
    [[nodiscard]] const std::vector<engine::Ref<ShopPopupItem>>& Items() const { return shops; }

    void SetParts(ShopPopupItem* baseItem, engine::SceneObject* contain) {
        _baseShopPopupItem = baseItem;
        _contain = contain;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void SetButtons(bool interactable);

    engine::Ref<ShopPopupItem> _baseShopPopupItem;
    engine::Ref<engine::SceneObject> _contain;
    std::vector<engine::Ref<ShopPopupItem>> shops;
    engine::RoutineHandle _lock;
};

class GemShopBox : public BaseView {
public:
    static constexpr float LOCK_SECONDS = 1.0f;

    void DisableAllShopButtond();
    [[nodiscard]] const std::vector<engine::Ref<GemShopPopupItem>>& Items() const { return shops; }

    void SetParts(GemShopPopupItem* baseItem, engine::SceneObject* contain) {
        _baseGemShopPopupItem = baseItem;
        _contain = contain;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void SetButtons(bool interactable);

    engine::Ref<GemShopPopupItem> _baseGemShopPopupItem;
    engine::Ref<engine::SceneObject> _contain;
    std::vector<engine::Ref<GemShopPopupItem>> shops;
    engine::RoutineHandle _lock;
};

}  // namespace krvo
