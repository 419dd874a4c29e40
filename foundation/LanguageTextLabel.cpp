/*
 * Finds the text component at configuration, tries again on activation if there was none, and
 * writes the translation for the key into it.
 */
#include "foundation/LanguageTextLabel.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void LanguageTextLabel::OnConfigure() {
    _text = Object().GetComponent<engine::Text>();
}

void LanguageTextLabel::OnActive() {
    BaseView::OnActive();
    if (!_text) {
        _text = Object().GetComponent<engine::Text>();
    }
    if (_text) {
        _text->SetText(LanguageManager::Get(_key));
    }
}

}  // namespace krvo
