#include "ui/NameBox.h"

#include "foundation/StringUtils.h"

namespace krvo {

std::string NameBox::CutName(const std::string& name) {
    return StringUtils::CutString(name, NAME_LENGTH);
}

void NameBox::SetData(const std::optional<Account>& account) {
    _account = account;
    Draw();
}

void NameBox::Draw() {
    if (engine::RichText* label = _nameText.Get()) {
        label->SetText(_account ? engine::RichText::Escape(CutName(_account->name)) : "...");
    }
}

}  // namespace krvo
