#include "ui/boxes/LevelContentBox.h"

#include "backend/AccountManager.h"

namespace krvo {

void LevelContentBox::SetLevel(int32_t level) {
    // Tier names come from the remote configuration: shown as written, never as markup.
    ShowOrHide(engine::RichText::Escape(AccountManager::Instance().FormatLevel(level)));
}

}  // namespace krvo
