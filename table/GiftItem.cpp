/*
 * Fills one shop row from a Gift record and decides whether a click on its buy button may make it
 * the choice. UpdateData keeps the record that Buy later checks against the account, so the row
 * has to be filled before Buy is called. Buy takes no chips or gems and sends nothing: it ends by
 * raising SelectHandler, and the mark changes only through Select and Unselect.
 */
#include "table/GiftItem.h"

#include "backend/AccountManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "table/GiftEffectController.h"
#include "table/InGame.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

void GiftItem::SetParts(const Parts& parts) {
    _buyButton = parts.buyButton;
    _giftImage = parts.giftImage;
    _chipBox = parts.chipBox;
    _gemBox = parts.gemBox;
    _vipObject = parts.vipObject;
    _selectOBject = parts.selectObject;
}

void GiftItem::UpdateData(const Gift& gift) {
    _gift = gift;
    // The id becomes part of a resource path, so one that IsSafeName refuses is not loaded and the
    // row keeps the picture it had.
    if (engine::Image* image = _giftImage.Get();
        image != nullptr && engine::Resources::IsSafeName(gift.id)) {
        image->SetSprite(GiftEffectController::RESOURCE_FOLDER + gift.id);
    }
    // The gem price alone picks the visible box: gem 5 shows the gem box, gem 0 the chip box, even
    // when the chip price is 0 too.
    if (ChipBox* chip = _chipBox.Get()) {
        chip->UpdateData(gift.chip);
        chip->Object().SetActive(gift.gem <= 0);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(gift.gem);
        gem->Object().SetActive(gift.gem > 0);
    }
    if (engine::SceneObject* vip = _vipObject.Get()) {
        vip->SetActive(gift.vip);
    }
}

void GiftItem::Select() {
    if (engine::SceneObject* mark = _selectOBject.Get()) {
        mark->SetActive(true);
    }
}

void GiftItem::Unselect() {
    if (engine::SceneObject* mark = _selectOBject.Get()) {
        mark->SetActive(false);
    }
}

bool GiftItem::IsSelected() const {
    const engine::SceneObject* mark = _selectOBject.Get();
    // The mark's active state is the only record of the choice, so a row without a mark never
    // counts as selected.
    return mark != nullptr && mark->ActiveSelf();
}

bool GiftItem::Buy() {
    const Account& me = AccountManager::Instance().MyAccount;
    const InGame::Links& links = InGame::GetLinks();
    // VIP first: a player without VIP hears of it before any price.
    if (_gift.vip && me.vipLevel <= 0) {
        if (links.message) {
            links.message(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                          LanguageManager::Get("MESSAGE_POPUP_CONTENT_ERROR_GIFT_VIP"));
        }
        return false;
    }
    if (me.chip < _gift.chip) {
        if (links.notEnoughMoney) {
            links.notEnoughMoney();
        }
        return false;
    }
    // Both prices are checked whichever box shows, and an exact amount passes: 5 gems cover a
    // price of 5.
    if (me.gem < _gift.gem) {
        if (links.notEnoughGem) {
            links.notEnoughGem();
        }
        return false;
    }
    SelectHandler.Raise(*this);
    return true;
}

void GiftItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* buy = _buyButton.Get()) {
        const engine::Ref<GiftItem> self(this);
        _subscriptions.Add(buy->OnClick.Subscribe([self] {
            if (GiftItem* item = self.Get()) {
                item->Buy();
            }
        }));
    }
}

}  // namespace krvo
