// The root view of the scene "BorderShop": the store list, the home button and the button to
// the owned-borders popup. Main thread only; the scene owns it, its widgets are the scene
// builder's.
#pragma once

#include <string_view>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class StoreView : public BaseSceneView {
public:
    // The owned-borders popup's template, opened by name: it lives in a higher layer.
    static constexpr std::string_view OWNER_BORDER_POPUP = "OwnerBorderPopup";

    // What the scene builder sets.
    void SetOwnerButton(engine::Button* button) { _ownerButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _ownerButton;
};

}  // namespace krvo
