// The home carousel's entry of VIP: selecting it opens its scene, online or not. Main thread
// only; the scene owns it.
#pragma once

#include "foundation/AppControl.h"
#include "foundation/SceneConfig.h"
#include "screens/CenterItem.h"

namespace krvo {

class VipMenuBox : public CenterItem {
public:
    void OnSelect() override {
        if (AppControl* control = AppControl::Current())
            control->GotoScene(SceneConfig::VIP);
    }
};

}  // namespace krvo
