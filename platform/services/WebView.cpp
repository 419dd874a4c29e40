/*
 * Records what the caller asks of the view, with no drawing or loading behind it.
 */
#include "platform/services/WebView.h"

#include "platform/engine/Log.h"

namespace platform {

bool WebView::Load(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Error("WebView: refused the address '" + url + "': only http and https load");
        return false;
    }
    _url = url;
    return true;
}

void WebView::SetShowToolbar(bool show, bool animated, bool adjustInset) {
    _toolbar = show;
    _toolbarAnimated = animated;
    _insetAdjusted = adjustInset;
}

void WebView::Show(WebViewTransition transition, float duration) {
    _visible = true;
    _transition = transition;
    _duration = duration;
}

void WebView::Hide() {
    _visible = false;
}

}  // namespace platform
