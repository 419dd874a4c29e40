// The root view of the scene "DailyWheel": a spin asks the server for its prize, turns the wheel
// to the prize's segment when the clip raises "Rotate", and confirms the prize when it raises
// "End", flying the accepted chips to the header; the free-token countdown follows the wheel
// service. Main thread only; the scene owns it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/TimeBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/effects/AnimatorHandler.h"

namespace krvo {

class DailyWheelView : public BaseSceneView {
public:
    // The stop angle of segment i, in degrees about the screen's z axis.
    static constexpr std::array<float, 18> ANGLES{0,    -20,  -40,  -60,  -80,  -100,
                                                  -120, -140, -160, -180, -200, -220,
                                                  -240, -260, -280, -300, -320, -340};
    // The values of the scene's segments, in label order.
    static constexpr std::array<int64_t, 5> SEGMENT_VALUES{0, 1, 2, 3, 5};

    // The stop angle for a prize: its first segment, the first segment when it has none.
    [[nodiscard]] static float AngleOf(const std::vector<int64_t>& chips, int64_t chipResult);

    struct Parts {
        engine::Button* spinning = nullptr;
        engine::Button* addMore = nullptr;
        std::vector<engine::Text*> chipItemTexts;
        AnimatorHandler* wheelAnimatorHandler = nullptr;
        engine::RectTransform* rotateAxis = nullptr;
        ValueBox* token = nullptr;
        TimeBox* countdownTimeBox = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] float Angle() const { return angle; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void ShowWheelData();
    void UpdateCountdown();
    void OnClickSpinningButton();
    void OnAnimationKey(const std::string& key);
    void SetSpinInteractable(bool interactable);

    engine::Ref<engine::Button> _spinningButton;
    engine::Ref<engine::Button> _addMoreButton;
    std::vector<engine::Ref<engine::Text>> _chipItemTexts;
    engine::Ref<AnimatorHandler> _wheelAnimatorHandler;
    engine::Ref<engine::RectTransform> _rotateAxis;
    engine::Ref<ValueBox> token;
    engine::Ref<TimeBox> _countdownTimeBox;
    std::vector<int64_t> _chips;
    float angle = 0;
};

}  // namespace krvo
