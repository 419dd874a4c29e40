// Adds a user name and password to the signed-in guest: checked here, then linked; the login is
// remembered and, once the player closes the notice, the app logs in with it. Its button refuses
// taps while the request is out. Main thread only; the popup controller owns it.
#pragma once

#include <string>
#include <string_view>

#include "screens/NewAccountPopup.h"

namespace krvo {

class LinkAccountPopup : public NewAccountPopup<4> {
public:
    static constexpr std::string_view NAME_POPUP = "LinkAccountPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();

protected:
    void Send(const std::string& userName, const std::string& password) override;
};

}  // namespace krvo
