/*
 * Turns the switch's index into a table type and keeps the label and the four seat objects in step
 * with it. The base class holds the index; OnInit and SetCurrentIndex let the base act first and
 * then call UpdateView, which reads the index back and derives everything else from it.
 */
#include "screens/TableTypeSwitchControl.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"

namespace krvo {

void TableTypeSwitchControl::OnInit() {
    SwitchControl::OnInit();
    SetData(_defaultIndex, static_cast<int32_t>(types.size()));
    UpdateView();
}

void TableTypeSwitchControl::SetCurrentIndex(int32_t index) {
    SwitchControl::SetCurrentIndex(index);
    UpdateView();
}

// Index 0 is Full: the label says 4 and all four seats show. Index 1 is Solo: the label says 2,
// seats 0 and 1 stay and seats 2 and 3 are hidden. An index outside types changes nothing, so
// CurrentType keeps its last value.
void TableTypeSwitchControl::UpdateView() {
    int32_t current = CurrentIndex();
    if (current < 0 || static_cast<size_t>(current) >= types.size())
        return;
    CurrentType = types[static_cast<size_t>(current)];
    bool solo = CurrentType == TableType::Solo;
    std::string text = engine::text::ReplaceAll(
        LanguageManager::Get(solo ? "CREATE_TABLE_POPUP_LABEL_NUMBER_PLAYER"
                                  : "CREATE_TABLE_POPUP_LABEL_NUMBER_PLAYERS"),
        "[NUMBER]", solo ? "2" : "4");
    if (engine::Text* title = _titleText.Get())
        title->SetText(text);
    for (size_t i = 0; i < _playerObject.size(); ++i)
        if (engine::SceneObject* seat = _playerObject[i].Get())
            seat->SetActive(!solo || i < 2);
}

}  // namespace krvo
