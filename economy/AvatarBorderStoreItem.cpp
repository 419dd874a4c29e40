/*
 * Shows one store border and lets the detail popup replace its data. SetData keeps a copy of the
 * record and pushes it to whichever widgets are set; a buy click hands that copy to the popup, and
 * the record that comes back goes through SetData again. This keeps the marks, price and colour in
 * step with the stored record.
 */
#include "economy/AvatarBorderStoreItem.h"

#include "economy/AvatarOwnerBorderStoreItem.h"
#include "economy/BorderDetailPopup.h"

namespace krvo {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void AvatarBorderStoreItem::SetParts(const Parts& parts) {
    _backgroundImage = parts.background;
    _avatarBorder = parts.border;
    _gemBox = parts.gem;
    _ownerObject = parts.owner;
    _newObject = parts.isNew;
    _vipObject = parts.vip;
    _buyButton = parts.buy;
}

void AvatarBorderStoreItem::SetData(const BorderService::ShopBorder& borderShopData) {
    _borderShopData = borderShopData;
    if (BorderBox* border = _avatarBorder.Get()) {
        border->UpdateData(borderShopData.id);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(borderShopData.gem);
    }
    SetShown(_newObject, borderShopData.isNew);
    SetShown(_vipObject, borderShopData.isVip);
    SetShown(_ownerObject, borderShopData.isOwner);
    if (engine::Image* background = _backgroundImage.Get()) {
        background->SetColor(
            colors[AvatarOwnerBorderStoreItem::ColorIndex(borderShopData.borderType)]);
    }
}

void AvatarBorderStoreItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* buy = _buyButton.Get()) {
        _subscriptions.Add(buy->OnClick.Subscribe([this] { OnClickBuy(); }));
    }
}

void AvatarBorderStoreItem::OnClickBuy() {
    // A page change in the store box can destroy this row while the popup is open, so the callback
    // holds a reference that goes null instead of this.
    engine::Ref<AvatarBorderStoreItem> self(this);
    BorderDetailPopup::ShowPopup(_borderShopData, [self](const BorderService::ShopBorder& record) {
        if (AvatarBorderStoreItem* item = self.Get()) {
            item->SetData(record);
        }
    });
}

}  // namespace krvo
