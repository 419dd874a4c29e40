// A single bonus notice (first start, daily login, Facebook login): the bonus's chips and the
// text of its kind; accepting closes it 2 s later. No screen opens it today. Main thread only;
// the popup controller owns it.
#pragma once

#include <string_view>

#include "backend/BonusManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ChipBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class GetBonusPopup : public KRVO_BasePopup {
public:
    static constexpr float ACCEPT_CLOSE_DELAY = 2.0f;

    // What the template sets; any may be left out.
    void SetParts(engine::Text* content, engine::Button* accept, engine::SceneObject* stamp,
                  ChipBox* chipBox) {
        _contentText = content;
        _acceptButton = accept;
        _stamp = stamp;
        _chipBox = chipBox;
    }

    Bonus bonus;

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

    // Hides the popup after the delay, unless it is gone by then.
    void HideLater(float seconds);

    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::SceneObject> _stamp;
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
