/*
 * Switches each item's object on or off at activation only, so a later language change shows at
 * the next activation.
 */
#include "foundation/LanguageObject.h"

#include "foundation/LanguageManager.h"

namespace krvo {

void LanguageObject::OnActive() {
    BaseView::OnActive();
    const int32_t language = LanguageManager::Instance().Language();
    for (const LanguageObjectItem& item : items) {
        if (item.object) {
            // Before Setlanguage has run the current language is 0, so items for 39 and 10 are
            // both hidden.
            item.object->SetActive(item.systemLanguage == language);
        }
    }
}

}  // namespace krvo
