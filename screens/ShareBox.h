// The share reward of the shop's free tab: while the backend allows it, the share button opens
// the system share sheet with the app's share text, and a completed share claims the reward,
// which flies from the box. Main thread only; its object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class ShareBox : public BaseView {
public:
    static constexpr const char* TEMPLATE = "Boxes/ShareBox";

    void SetParts(engine::Button* shareButton, engine::SceneObject* sharedObject,
                  ChipBox* chipBox) {
        _shareButton = shareButton;
        _sharedObject = sharedObject;
        _chipBox = chipBox;
    }
    void Refresh();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClickShareButton();

    engine::Ref<engine::Button> _shareButton;
    engine::Ref<engine::SceneObject> _sharedObject;
    engine::Ref<ChipBox> _chipBox;
};

}  // namespace krvo
