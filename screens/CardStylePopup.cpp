/*
 * Lets the player pick a card style and saves it on update. A tap on an item only moves
 * _selectedIndex and redraws; AppData changes in OnClickUpdateButtonHandler, so closing the popup
 * in another way drops the pick. ShowPopup passes the opener's callback as the popup data itself,
 * OnShow takes it out again, and the update handler runs it after saving.
 */
#include "screens/CardStylePopup.h"

#include "foundation/AppControl.h"
#include "screens/AccountPopupSupport.h"
#include "table/TableManager.h"

namespace krvo {

BasePopup* CardStylePopup::ShowPopup(std::function<void()> callback) {
    return account_popup::Open(NAME, PopupData(std::move(callback)));
}

void CardStylePopup::HidePopup() {
    account_popup::Close(NAME);
}

void CardStylePopup::OnInit() {
    BasePopup::OnInit();
    for (const auto& ref : _items) {
        if (CardStyleItem* item = ref.Get()) {
            _itemSubscriptions.Add(item->SelectItemHandler.Subscribe([this](CardStyleItem& picked) {
                // _selectedIndex holds a StyleId, not a position in _items: picking the item with
                // StyleId 7 stores 7.
                _selectedIndex = picked.StyleId;
                Redraw();
            }));
        }
    }
}

void CardStylePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // any_cast matches the exact type only, so the data must hold a std::function, as ShowPopup's
    // parameter ensures, not a bare lambda.
    if (const auto* callback = std::any_cast<std::function<void()>>(&data)) {
        _callback = *callback;
    }
    if (AppControl* controller = AppControl::Current()) {
        _selectedIndex = controller->AppData().cardContent;
    }
    Redraw();
}

void CardStylePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* update = _updateButton.Get()) {
        _subscriptions.Add(update->OnClick.Subscribe([this] { OnClickUpdateButtonHandler(); }));
    }
}

void CardStylePopup::Redraw() {
    for (const auto& ref : _items) {
        if (CardStyleItem* item = ref.Get()) {
            if (item->StyleId == _selectedIndex) {
                item->Select();
            } else {
                item->UnSelect();
            }
        }
    }
}

void CardStylePopup::OnClickUpdateButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        controller->AppData().cardContent = _selectedIndex;
        controller->SaveAppData();
    }
    if (TableManager::Instance().Stage == TableStage::InTable) {
        account_popup::ShowNotice("STYLE_CARD_INGAME_MESSAGE");
    }
    // An opener that gave no callback leaves an empty function here, and calling that would throw.
    if (_callback) {
        _callback();
    }
    HidePopupSelf();
}

}  // namespace krvo
