// Claims a gift code: the typed code goes to the backend upper-cased (letters of every script,
// blanks kept as typed); the rewards open in the claim result popup above this one, and a
// refusal shows the text of the server's code with the code left in the field. Main thread
// only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class GiftCodePopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view GIFT_CODE_POPUP = "GiftCodePopup";

    static BasePopup* ShowPopup();

    // What the template sets.
    void SetParts(engine::InputField* code, engine::Button* claim) {
        _giftCodeInputField = code;
        _claimButton = claim;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClickClaimButtonHandler();

    engine::Ref<engine::InputField> _giftCodeInputField;
    engine::Ref<engine::Button> _claimButton;
};

}  // namespace krvo
