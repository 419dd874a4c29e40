/*
 * Opens the app link at once and schedules the web link as a fallback. _browser holds the pending
 * fallback, which a pause or another OpenFanPage call cancels.
 */
#include "foundation/KRVO_FanPageFacebookHelper.h"

#include <algorithm>

#include "foundation/LocalGameConfig.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace krvo {

KRVO_FanPageFacebookHelper::KRVO_FanPageFacebookHelper()
    : _appLink(LocalGameConfig::LINK_APP_FACEBOOK_PAGE),
      _webLink(LocalGameConfig::LINK_FACEBOOK_PAGE) {}

void KRVO_FanPageFacebookHelper::SetPageId(const std::string& pageId) {
    // Accepts 1 to 64 ASCII digits, as the id is pasted into both links; a refused id leaves the
    // earlier links in place.
    if (pageId.empty() || pageId.size() > 64 ||
        !std::all_of(pageId.begin(), pageId.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        engine::Log::Error("[FanPage] not a page id: " + pageId.substr(0, 64));
        return;
    }
    _appLink = "fb://page/" + pageId;
    _webLink = "https://www.facebook.com/" + pageId;
}

void KRVO_FanPageFacebookHelper::OpenFanPage() {
    // A second call within the delay restarts the wait, so the browser opens once, not twice.
    StopRoutine(_browser);
    platform::Services::UrlOpener().Open(_appLink);
    _browser = StartRoutine(OpenBrowserLater());
}

engine::Routine KRVO_FanPageFacebookHelper::OpenBrowserLater() {
    co_await engine::Wait::Seconds(BROWSER_DELAY);
    // Cleared before opening, so a pause caused by the browser coming forward finds no routine to
    // stop.
    _browser = {};
    platform::Services::UrlOpener().Open(_webLink);
}

void KRVO_FanPageFacebookHelper::OnApplicationPause(bool paused) {
    if (paused) {
        StopRoutine(_browser);
        _browser = {};
    }
}

}  // namespace krvo
