// The root view of "BauCuaHome": two quick-join buttons, one for the chip tables and one for
// the gem tables. Main thread only.
#pragma once

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BauCuaHomeView : public BaseSceneView {
public:
    // What the scene sets.
    void SetButtons(engine::Button* chip, engine::Button* gem) {
        _playChipBauCuaButton = chip;
        _playGemBauCuaButton = gem;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _playChipBauCuaButton, _playGemBauCuaButton;
};

}  // namespace krvo
