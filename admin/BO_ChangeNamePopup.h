// The console's rename of one account; the backend applies the player name rules. Main thread
// only; the popup controller owns it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_ChangeNamePopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_ChangeNamePopup";
    using Handler = std::function<void()>;

    static BO_ChangeNamePopup* ShowPopup(const Account& account, Handler handler);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::Text* name, engine::InputField* field, engine::Button* change) {
        _nameText = name;
        _nameInputField = field;
        _changeButton = change;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void Change();

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::InputField> _nameInputField;
    engine::Ref<engine::Button> _changeButton;
    std::optional<Account> _account;
    Handler _handler;
};

}  // namespace krvo
