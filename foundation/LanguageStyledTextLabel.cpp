/*
 * Fills the rich text with its key's text at each activation, so a language change shows at the
 * next one.
 */
#include "foundation/LanguageStyledTextLabel.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void LanguageStyledTextLabel::OnConfigure() {
    _text = Object().GetComponent<engine::RichText>();
}

void LanguageStyledTextLabel::OnActive() {
    BaseView::OnActive();
    // Looks again if configuring found no component; with still none, nothing is set.
    if (!_text) {
        _text = Object().GetComponent<engine::RichText>();
    }
    if (_text) {
        _text->SetText(LanguageManager::Get(_key));
    }
}

}  // namespace krvo
