// The opener of the world-chat popup; the chat view inside its template does the work.
// Main thread only.
#pragma once

#include <string_view>

#include "ui/popups/BasePopup.h"

namespace krvo {

class WorldChatPopup : public BasePopup {
public:
    static constexpr std::string_view WORLD_CHAT_POPUP = "WorldChatPopup";

    static void ShowPopup();
};

}  // namespace krvo
