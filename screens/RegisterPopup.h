// The registration popup: a new user name and password, checked here and then registered; the new
// account is remembered and logged in. Its button refuses taps while the request is out. Main
// thread only; the popup controller owns it.
#pragma once

#include <string>
#include <string_view>

#include "screens/NewAccountPopup.h"

namespace krvo {

class RegisterPopup : public NewAccountPopup<6> {
public:
    static constexpr std::string_view NAME_POPUP = "RegisterPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();

protected:
    void Send(const std::string& userName, const std::string& password) override;
};

}  // namespace krvo
