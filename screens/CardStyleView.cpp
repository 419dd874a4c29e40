/*
 * Runs the card style choice as a set-up step. The base class's Show leads to OnShow, which loads
 * the stored style. Taps on items move _selectedIndex through SelectItemHandler, and the update
 * button saves it and calls Hide, which reports the end of the step through HideViewHandler.
 */
#include "screens/CardStyleView.h"

#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "table/TableManager.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

void CardStyleView::OnInit() {
    BaseSetupView::OnInit();
    // The items live and die with the step.
    for (const engine::Ref<CardStyleItem>& ref : _items) {
        if (CardStyleItem* item = ref.Get()) {
            item->SelectItemHandler.Add([this](CardStyleItem& picked) {
                _selectedIndex = picked.StyleId;
                Redraw();
            });
        }
    }
}

void CardStyleView::OnAddEvent() {
    BaseSetupView::OnAddEvent();
    if (engine::Button* update = _updateButton.Get()) {
        _subscriptions.Add(update->OnClick.Subscribe([this] { OnClickUpdateButtonHandler(); }));
    }
}

void CardStyleView::OnShow(const std::any& /*data*/) {
    AppControl* controller = AppControl::Current();
    // Without an app controller, style 0 is taken.
    _selectedIndex = controller != nullptr ? controller->AppData().cardContent : 0;
    Redraw();
}

// Goes over all items, so the old mark goes out as the new one lights; when no item has the chosen
// StyleId, none is marked.
void CardStyleView::Redraw() {
    for (const engine::Ref<CardStyleItem>& ref : _items) {
        if (CardStyleItem* item = ref.Get()) {
            if (item->StyleId == _selectedIndex) {
                item->Select();
            } else {
                item->UnSelect();
            }
        }
    }
}

void CardStyleView::OnClickUpdateButtonHandler() {
    // Hide leaves the object active for DEACTIVATE_DELAY, so the button may still be tapped in
    // that second; this keeps such a tap from saving and showing the notice again.
    if (IsHidden()) {
        return;
    }
    if (AppControl* controller = AppControl::Current()) {
        controller->AppData().cardContent = _selectedIndex;
        controller->SaveAppData();
    }
    if (TableManager::Instance().Stage == TableStage::InTable) {
        MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                                LanguageManager::Get("STYLE_CARD_INGAME_MESSAGE"));
    }
    Hide();
}

}  // namespace krvo
