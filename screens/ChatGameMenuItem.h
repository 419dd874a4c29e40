// The home carousel's entry of the world chat: selecting it opens its scene, online or not. Main
// thread only; the scene owns it.
#pragma once

#include "foundation/AppControl.h"
#include "foundation/SceneConfig.h"
#include "screens/CenterItem.h"

namespace krvo {

class ChatGameMenuItem : public CenterItem {
public:
    void OnSelect() override {
        if (AppControl* control = AppControl::Current())
            control->GotoScene(SceneConfig::CHAT);
    }
};

}  // namespace krvo
