// The app's popup queue: opens its entries only once the web services have loaded what play
// needs and the player is on the home screen; until then entries wait untouched.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "ui/PopupQueue.h"

namespace krvo {

class KRVO_PopupQueue : public PopupQueue {
public:
    static constexpr std::string_view HOME_SCENE = "Home";

    // Whether the web-service layer has loaded its required services. The app controller's
    // IsInitService answers it once the controller has its connection state; until a source is
    // set the answer is no, so nothing opens before the services are known to be ready.
    static void SetInitServiceSource(std::function<bool()> source);
    [[nodiscard]] static bool IsInitService();

protected:
    void OnProcessShowPopup() override;
};

}  // namespace krvo
