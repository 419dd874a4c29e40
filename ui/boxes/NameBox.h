// Shows a player's name, shortened to 8 characters, as written (a name is never markup), or
// "..." without an account. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class NameBox : public engine::Component {
public:
    void SetData(const std::optional<Account>& account);

    // What the template sets.
    void SetNameText(engine::RichText* text) { _nameText = text; }

protected:
    void OnFirstFrame() override { Draw(); }

private:
    void Draw();

    engine::Ref<engine::RichText> _nameText;
    std::optional<Account> _account;
};

}  // namespace krvo
