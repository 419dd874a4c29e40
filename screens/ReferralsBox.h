// The player's own invite code with the invite bonus: copy it (a toast says so), share it
// through the system share sheet; its submit button sends nothing.
// Main thread only; its object owns it.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ReferralsBox : public BaseView {
public:
    struct Parts {
        engine::Text* inviteCodeText = nullptr;
        ChipBox* redeemChipBox = nullptr;
        engine::Button* copyButton = nullptr;
        engine::Button* shareButton = nullptr;
        engine::InputField* inviteCodeInputField = nullptr;
        engine::Button* submitButton = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] const std::string& InviteCode() const { return _inviteCode; }
    // The localised text with its "[CODE]" replaced by the player's code.
    [[nodiscard]] std::string WithCode(std::string_view key) const;

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _inviteCodeText;
    engine::Ref<ChipBox> _redeemChipBox;
    engine::Ref<engine::Button> _copyButton;
    engine::Ref<engine::Button> _shareButton;
    engine::Ref<engine::InputField> _inviteCodeInputField;
    engine::Ref<engine::Button> submitButton;
    std::string _inviteCode;
};

}  // namespace krvo
