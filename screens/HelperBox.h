// The helper reward of the shop's free tab: asks the backend whether the player may take it,
// and offers it after a confirm and a completed rewarded video; the received chips fly from the
// box and the box asks again. Main thread only; its object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class HelperBox : public BaseView {
public:
    static constexpr const char* TEMPLATE = "Boxes/HelperBox";

    void SetParts(engine::Button* helperButton, engine::Text* statusText,
                  engine::SceneObject* statusBox, ChipBox* chip) {
        _helperButton = helperButton;
        _statusHelperText = statusText;
        _statusHelperBox = statusBox;
        this->chip = chip;
    }
    // Shows the amount and asks the backend again.
    void Check();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void ShowAvailable(bool available);
    void OnClickHelperButton();
    void WatchAndClaim();

    engine::Ref<engine::Button> _helperButton;
    engine::Ref<engine::Text> _statusHelperText;
    engine::Ref<engine::SceneObject> _statusHelperBox;
    engine::Ref<ChipBox> chip;
};

}  // namespace krvo
