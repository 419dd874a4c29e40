// The store page of the app: the rating page opened by the rating prompt. One component placed
// by the app's start (the first copy wins and is kept across scenes; a later copy destroys
// itself), holding the app's store id. Linux has no store app, so the rating page opens as
// the store's web page in the browser. Main thread only.
#pragma once

#include <string>

#include "foundation/SingletonTemplate.h"

namespace krvo {

class AppRate : public SingletonTemplate<AppRate> {
public:
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    // The maker's page on the store; deployment values.
    static constexpr const char* DEVELOPER_PAGE = "https://play.google.com/store/apps/dev?id=";
    static constexpr const char* DEVELOPER_ID = "5700313618786177705";
    // The app's own store id.
    static constexpr const char* APP_IDENTIFIER = "com.krvo.app";

    // Throw krvo::Error when no AppRate was placed: a set-up fault, not a player's.
    static void OpenRating();
    [[nodiscard]] static std::string LinkApp();
    [[nodiscard]] static const std::string& BundleIndentifier();
    // Needs no placed AppRate.
    static void OpenDevelopPage();
    // The store page of any id, through the URL opener.
    static void OpenStorePage(const std::string& bundleIndentifier);

    // Set in the scene.
    std::string _bundleIndentifier;

private:
    static AppRate& Placed();
};

}  // namespace krvo
