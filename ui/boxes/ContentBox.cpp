/*
 * Writes text into the label and switches the whole object off when there is nothing to show, so
 * the derived kinds need only supply their text or rank.
 */
#include "ui/boxes/ContentBox.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"

namespace krvo {

void ContentBox::SetData(const std::string& text) {
    if (engine::RichText* label = _contentText.Get()) {
        label->SetText(text);
    }
}

void ContentBox::ShowOrHide(const std::string& text) {
    // Returning here leaves the old text in the hidden label.
    if (text.empty()) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    SetData(text);
}

void ContentBox::ShowRank(int64_t rank, const char* key) {
    if (rank <= 0 || rank > 999) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    // Every "[RANK]" in the localised line is replaced, so rank 12 puts "12" there.
    SetData(engine::text::ReplaceAll(LanguageManager::Get(key), "[RANK]", std::to_string(rank)));
}

}  // namespace krvo
