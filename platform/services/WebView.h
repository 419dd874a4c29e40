// A web page shown inside the app, on top of everything, as a component of the object that
// opened it. Main thread only; the object owns the view.
//
// The app runs headless, so this view keeps the state a real one would show (frame, address,
// toolbar, viewport, visibility and its transition) for the caller and for tests; no page is
// fetched. Only http and https addresses load; any other is refused with a log line.
#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace platform {

struct WebViewFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WebViewFrame&) const = default;
};

enum class WebViewTransition { None, Fade, Slide, FadeAndSlide };

class WebView : public engine::Component {
public:
    void SetFrame(WebViewFrame frame) { _frame = frame; }
    [[nodiscard]] const WebViewFrame& Frame() const { return _frame; }
    // False, and nothing loaded, for an address that is not http or https.
    bool Load(const std::string& url);
    [[nodiscard]] const std::string& Url() const { return _url; }
    // The toolbar at the bottom; with adjustInset the page ends above it.
    void SetShowToolbar(bool show, bool animated, bool adjustInset);
    [[nodiscard]] bool ToolbarShown() const { return _toolbar; }
    [[nodiscard]] bool ToolbarAnimated() const { return _toolbarAnimated; }
    [[nodiscard]] bool InsetAdjusted() const { return _insetAdjusted; }
    void SetUseWideViewPort(bool wide) { _wideViewport = wide; }
    [[nodiscard]] bool WideViewPort() const { return _wideViewport; }
    void Show(WebViewTransition transition, float duration);
    void Hide();
    [[nodiscard]] bool Visible() const { return _visible; }
    [[nodiscard]] WebViewTransition ShowTransition() const { return _transition; }
    [[nodiscard]] float ShowDuration() const { return _duration; }

private:
    WebViewFrame _frame;
    std::string _url;
    bool _toolbar = false;
    bool _toolbarAnimated = false;
    bool _insetAdjusted = false;
    bool _wideViewport = false;
    bool _visible = false;
    WebViewTransition _transition = WebViewTransition::None;
    float _duration = 0;
};

}  // namespace platform
