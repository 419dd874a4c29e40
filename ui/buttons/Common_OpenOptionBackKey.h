// On a screen without open popups, the back key opens the options popup. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class Common_OpenOptionBackKey : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace krvo
