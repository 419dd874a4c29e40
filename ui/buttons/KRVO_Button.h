// The app's standard button: a click sound, and a press effect that swells the button on click
// and brings it back to its recorded scale on release or when the pointer leaves.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Vector3.h"
#include "platform/engine/ui/PointerEvents.h"
#include "ui/buttons/BaseButtonControl.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

class KRVO_Button : public BaseButtonControl,
                    public engine::IPointerExitHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerClickHandler,
                    public engine::IPointerUpHandler {
public:
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    // What the template sets.
    void SetSoundId(int32_t soundId) { _soundId = soundId; }
    void SetHasEffect(bool hasEffect) { _hasEffect = hasEffect; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClickButtonHandler() override;

private:
    [[nodiscard]] bool PlaysEffect() const;
    void ScaleBack(float delay);

    int32_t _soundId = UiSoundCall::CLICK;
    bool _hasEffect = true;
    engine::Vector3 _oldScale{1, 1, 1};
};

}  // namespace krvo
