// The invite-code entry of the referral screens: a code of three characters or fewer is
// refused with the length message; a longer one sends nothing (no redeem request exists).
// Main thread only; its object owns it.
#pragma once

#include <functional>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class RedeemBox : public BaseView {
public:
    static constexpr int32_t MIN_CODE_LENGTH = 4;

    // Kept for its owner; nothing runs it.
    void SetData(std::function<void()> callback) { this->callback = std::move(callback); }
    [[nodiscard]] bool HasCallback() const { return static_cast<bool>(callback); }

    void SetParts(engine::InputField* input, engine::Button* submit) {
        _inviteCodeInputField = input;
        submitButton = submit;
    }

protected:
    void OnAddEvent() override;

private:
    void OnClickSubmitButton();

    engine::Ref<engine::InputField> _inviteCodeInputField;
    engine::Ref<engine::Button> submitButton;
    std::function<void()> callback;
};

}  // namespace krvo
