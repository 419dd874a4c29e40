/*
 * Stores the optional account and redraws the label from it: the shortened name, or "..." when
 * there is no account.
 */
#include "ui/NameBox.h"

#include "ui/ProfileHelper.h"

namespace krvo {

void NameBox::SetData(const std::optional<Account>& account) {
    _account = account;
    Draw();
}

void NameBox::Draw() {
    if (engine::RichText* label = _nameText.Get()) {
        // The name is cut before it is escaped, so the cut can't split an escape sequence.
        label->SetText(_account ? engine::RichText::Escape(ProfileHelper::CutName(_account->name))
                                : "...");
    }
}

}  // namespace krvo
