/*
 * Copies a plain label's text into a rich-text label. OnConfigure looks up whichever label was not
 * set beforehand, and Sync then does the copying.
 */
#include "ui/text/SyncStyledText.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void SyncStyledText::OnConfigure() {
    if (!_styledText) {
        _styledText = Object().GetComponent<engine::RichText>();
    }
    if (!_targetText) {
        // The first plain label among the children; the styled label itself is a Text too.
        for (engine::SceneObject* child : Object().Children()) {
            for (engine::Text* text : child->GetComponentsInChildren<engine::Text>(true)) {
                // RichText derives from Text, so the search returns it too; taking it could make a
                // styled label the source.
                if (dynamic_cast<engine::RichText*>(text) == nullptr) {
                    _targetText = text;
                    return;
                }
            }
        }
    }
}

void SyncStyledText::Sync() {
    engine::Text* source = _targetText.Get();
    engine::RichText* target = _styledText.Get();
    // Writes only when the texts differ, and does nothing while either label is absent.
    if (source != nullptr && target != nullptr && target->GetText() != source->GetText()) {
        target->SetText(source->GetText());
    }
}

}  // namespace krvo
