// The popup form of the daily wheel, which no screen opens: a free-token button, a token count,
// the countdown and a spin that turns the wheel to a fixed quarter and confirms without flying
// chips. Main thread only; the popup controller owns it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/TimeBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/effects/AnimatorHandler.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class DailyWheelPopup : public KRVO_BasePopup {
public:
    static constexpr const char* NAME = "DailyWheelPopup";

    struct Parts {
        engine::Button* spinning = nullptr;
        engine::Button* getFreeToken = nullptr;
        std::vector<engine::Text*> chipItemTexts;
        AnimatorHandler* wheelAnimatorHandler = nullptr;
        engine::RectTransform* rotateAxis = nullptr;
        ValueBox* token = nullptr;
        TimeBox* countdownTimeBox = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnAnimationKey(const std::string& key);
    static void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);

    engine::Ref<engine::Button> _spinningButton;
    engine::Ref<engine::Button> _getFreeTokenButton;
    std::vector<engine::Ref<engine::Text>> _chipItemTexts;
    engine::Ref<AnimatorHandler> _wheelAnimatorHandler;
    engine::Ref<engine::RectTransform> _rotateAxis;
    engine::Ref<ValueBox> token;
    engine::Ref<TimeBox> _countdownTimeBox;
};

}  // namespace krvo
