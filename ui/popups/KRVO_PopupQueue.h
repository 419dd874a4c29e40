// The app's popup queue: opens its entries only once the web services have loaded what play
// needs and the player is on the home screen; until then entries wait untouched.
// Main thread only.
#pragma once

#include <string_view>

#include "foundation/AppControl.h"
#include "ui/popups/PopupQueue.h"

namespace krvo {

class KRVO_PopupQueue : public PopupQueue {
public:
    static constexpr std::string_view HOME_SCENE = AppControl::HOME_SCENE;

protected:
    void OnProcessShowPopup() override;
};

}  // namespace krvo
