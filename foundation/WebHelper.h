// Shows a web page inside the app over the whole screen, with a toolbar at the bottom.
// Main thread only; the view belongs to the component's object.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/WebView.h"

namespace krvo {

class WebHelper {
public:
    static constexpr float SHOW_DURATION = 0.4f;
    // The view added to the component's object (shown even when the address is refused, so the
    // player can close it).
    static platform::WebView& OpenWebView(engine::Component& component, const std::string& url);
};

}  // namespace krvo
