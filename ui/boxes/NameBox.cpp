/*
 * Keeps a copy of the account and draws from it on SetData and on the first frame, so either may
 * come first.
 */
#include "ui/boxes/NameBox.h"

#include "ui/state/ProfileHelper.h"

namespace krvo {

void NameBox::SetData(const std::optional<Account>& account) {
    _account = account;
    Draw();
}

void NameBox::Draw() {
    if (engine::RichText* label = _nameText.Get()) {
        // The name is cut before it is escaped, so the cut cannot split an escape sequence.
        label->SetText(_account ? engine::RichText::Escape(ProfileHelper::CutName(_account->name))
                                : "...");
    }
}

}  // namespace krvo
