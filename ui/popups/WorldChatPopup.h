// The opener of the world-chat popup; the chat view inside its template does the work. The
// screens that hold the chat view set the template's builder at start-up; without one the
// popup is an empty panel. Main thread only.
#pragma once

#include <string_view>

#include "ui/popups/BasePopup.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace krvo {

class WorldChatPopup : public BasePopup {
public:
    static constexpr std::string_view WORLD_CHAT_POPUP = "WorldChatPopup";

    static void ShowPopup();

    // Builds the whole template (root and panel) when set.
    static inline void (*BuildTemplate)(engine::SceneObject& root) = nullptr;
};

}  // namespace krvo
