/*
 * Runs the language choice from opening to answer. ShowPopup packs the callback and the require
 * flag into the popup's data, and OnShow unpacks them and starts from the language in use. Picking
 * an item only moves _current and the highlight; nothing is applied until the select button is
 * pressed. Items must be added before OnInit, which hooks up those present at that time.
 */
#include "screens/LanguagePopup.h"

#include <string>

#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void LanguagePopup::ShowPopup(Callback callback, bool require) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(LANGUAGE_POPUP),
                              engine::Args().Set("require", require).Set("callback", callback));
    }
}

void LanguagePopup::OnInit() {
    BasePopup::OnInit();
    // The items live and die with the popup.
    for (const engine::Ref<LanguagePopupItem>& ref : _items) {
        if (LanguagePopupItem* item = ref.Get()) {
            item->OnSelectHandler.Add([this](LanguagePopupItem& picked) { Select(picked); });
        }
    }
}

void LanguagePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Without a table or the key, the popup counts as not required and keeps its close button.
    const bool require = table != nullptr && table->GetOr("require", false);
    if (engine::Button* close = _closeButton.Get()) {
        close->Object().SetActive(!require);
    }
    const Callback* callback = table != nullptr ? table->TryGet<Callback>("callback") : nullptr;
    // Assigned even when no callback came, so one left from an earlier showing cannot be called.
    _selectionHandler = callback != nullptr ? *callback : Callback{};
    _answered = false;
    _current = LanguageManager::Instance().Language();
    Redraw();
}

void LanguagePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* select = _selectButton.Get()) {
        _subscriptions.Add(select->OnClick.Subscribe([this] { OnClickSelectButtonHandler(); }));
    }
}

void LanguagePopup::Select(const LanguagePopupItem& item) {
    _current = item.Language();
    Redraw();
}

void LanguagePopup::Redraw() {
    for (const engine::Ref<LanguagePopupItem>& ref : _items) {
        if (LanguagePopupItem* item = ref.Get()) {
            if (item->Language() == _current) {
                item->Selected();
            } else {
                item->Unselected();
            }
        }
    }
}

void LanguagePopup::OnClickSelectButtonHandler() {
    // The choice is answered once, however often the button is pressed.
    if (_answered) {
        return;
    }
    _answered = true;
    // The handler and the choice are taken into locals before hiding, so the answer does not
    // depend on the popup's fields afterwards. A moved-from std::function has an unspecified
    // state, hence the explicit reset.
    Callback handler = std::move(_selectionHandler);
    _selectionHandler = {};
    const int32_t chosen = _current;
    HidePopupSelf();
    // A callback receives the choice even if it equals the current language; the direct switch
    // happens only on a difference.
    if (handler) {
        handler(chosen);
    } else if (chosen != LanguageManager::Instance().Language()) {
        if (AppControl* controller = AppControl::Current()) {
            controller->ChangeLanguage(chosen);
        }
    }
}

}  // namespace krvo
