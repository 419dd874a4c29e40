// The button that switches between the dark and the light skin: each tap flips the stored flag
// and recolours every skinned graphic and camera at once; its two icons show the current skin.
// Main thread only; the object owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class DarkLightSkinButtonControl : public BaseButtonControl {
public:
    void SetIcons(engine::SceneObject* lightIcon, engine::SceneObject* darkIcon) {
        _lightIcon = lightIcon;
        _darkIcon = darkIcon;
    }

protected:
    void OnInit() override;
    void OnClickButtonHandler() override;

private:
    void ShowIcons();

    engine::Ref<engine::SceneObject> _lightIcon;
    engine::Ref<engine::SceneObject> _darkIcon;
};

}  // namespace krvo
