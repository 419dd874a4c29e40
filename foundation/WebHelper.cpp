/*
 * Adds a web view to the caller's object, sizes it to the screen, starts loading the address and
 * then shows the view.
 */
#include "foundation/WebHelper.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace krvo {

platform::WebView& WebHelper::OpenWebView(engine::Component& component, const std::string& url) {
    // Each call adds another view; one already on the object is not looked up.
    platform::WebView& view = component.Object().AddComponent<platform::WebView>();
    view.SetFrame({0, 0, engine::Screen::Width(), engine::Screen::Height()});
    view.Load(url);
    view.SetShowToolbar(true, true, true);
    view.SetUseWideViewPort(true);
    view.Show(platform::WebViewTransition::None, SHOW_DURATION);
    return view;
}

}  // namespace krvo
