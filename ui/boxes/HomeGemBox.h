// The signed-in player's gems on the home screens: follows the account by itself.
// Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class HomeGemBox : public BaseView {
public:
    // What the template sets.
    void SetGemBox(GemBox* box) { _gem = box; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<GemBox> _gem;
};

}  // namespace krvo
