// The small staff popup of a player seen in a mini profile: the account's id and name and a
// copy of the id. It sends nothing to any server; the chat-ban button has no action yet.
// Main thread only; the popup controller owns it.
#pragma once

#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class AdminPanelPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "AdminPanelPopup";

    // Opens "Popups/AdminPanelPopup" with {"account"}.
    static void ShowPopup(const Account& account);

    // What the template sets.
    void SetParts(engine::Text* id, engine::Text* name, engine::Button* copy,
                  engine::Button* banChat) {
        _idText = id;
        _nameText = name;
        _copyButton = copy;
        _banChatButton = banChat;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _idText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Button> _copyButton;
    engine::Ref<engine::Button> _banChatButton;
    std::optional<Account> account;
};

}  // namespace krvo
