/*
 * Keeps the table type and draws two objects and a localised player count from it. Init draws the
 * type set beforehand, and a click flips and redraws it. SetTableType only stores, so a change
 * after init needs UpdateTableType to show.
 */
#include "ui/boxes/TableTypeBox.h"

#include <string>

#include "foundation/LanguageManager.h"

namespace krvo {
namespace {

// Copies the text piece by piece with number in place of each placeholder: "[NUMBER] players" and
// "4" give "4 players". The search goes on behind the placeholder in the source text, so inserted
// text is not searched again. Text without a placeholder comes back unchanged.
std::string WithNumber(std::string text, std::string_view number) {
    const std::string placeholder = "[NUMBER]";
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        result.append(text, from, at - from);
        result += number;
        from = at + placeholder.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

}  // namespace

void TableTypeBox::OnInit() {
    BaseView::OnInit();
    UpdateTableType();
}

void TableTypeBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClick(); }));
    }
}

void TableTypeBox::OnClick() {
    // Any value other than 0 turns to 0, so a click leaves 0 or 1.
    _tableType = _tableType == 0 ? 1 : 0;
    UpdateTableType();
}

void TableTypeBox::UpdateTableType() {
    if (engine::SceneObject* full = _fullObject.Get()) {
        full->SetActive(_tableType == 0);
    }
    if (engine::SceneObject* solo = _soloObject.Get()) {
        solo->SetActive(_tableType == 1);
    }
    if (engine::Text* text = _numberText.Get()) {
        text->SetText(
            _tableType == 0
                ? WithNumber(LanguageManager::Get("CREATE_TABLE_POPUP_LABEL_NUMBER_PLAYERS"), "4")
                : WithNumber(LanguageManager::Get("CREATE_TABLE_POPUP_LABEL_NUMBER_PLAYER"), "2"));
    }
}

}  // namespace krvo
