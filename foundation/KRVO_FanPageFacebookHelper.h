// Opens the maker's Facebook fan page: the Facebook app's page link first, then, 1 s later, the
// page's web address in the browser, unless the app went to the background meanwhile (the
// Facebook app came to the front). Found in the scene or made on first use, kept across
// scenes. Main thread only.
#pragma once

#include <string>

#include "foundation/Singleton.h"
#include "platform/engine/Routine.h"

namespace krvo {

class KRVO_FanPageFacebookHelper : public Singleton<KRVO_FanPageFacebookHelper> {
public:
    static constexpr float BROWSER_DELAY = 1.0f;

    KRVO_FanPageFacebookHelper();

    void OpenFanPage();

    // The page shown; what the scene sets. An id that is not a number is refused (logged).
    void SetPageId(const std::string& pageId);
    [[nodiscard]] const std::string& AppLink() const { return _appLink; }
    [[nodiscard]] const std::string& WebLink() const { return _webLink; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine OpenBrowserLater();

    std::string _appLink;
    std::string _webLink;
    engine::RoutineHandle _browser;
};

}  // namespace krvo
