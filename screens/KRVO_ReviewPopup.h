// The written review asked of a player who rated below three stars: sending thanks the player
// and closes; the text goes nowhere. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class KRVO_ReviewPopup : public BasePopup {
public:
    static constexpr std::string_view REVIEW_POPUP = "KRVO_ReviewPopup";

    static BasePopup* ShowPopup();

    // What the template sets.
    void SetParts(engine::InputField* feedback, engine::Button* send) {
        _feedbackInput = feedback;
        _sendFeedbackButton = send;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _sendFeedbackButton;
    engine::Ref<engine::InputField> _feedbackInput;
};

}  // namespace krvo
