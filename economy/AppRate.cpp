/*
 * Builds store links and hands them to the platform's URL opener. Links to the app itself take its
 * id from the placed component, while the developer page and the page of a given id need none. A
 * link that cannot be opened is logged and not reported to the caller.
 */
#include "economy/AppRate.h"

#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace krvo {

AppRate& AppRate::Placed() {
    AppRate* rate = Instance();
    if (rate == nullptr) {
        throw Error("AppRate: no AppRate is placed; place the AppRate template in the scene");
    }
    return *rate;
}

namespace {

void OpenPage(const std::string& link) {
    if (!platform::Services::UrlOpener().Open(link)) {
        engine::Log::Warning("AppRate: the store page could not be opened: " + link);
    }
}

}  // namespace

void AppRate::OpenRating() {
    // LinkApp is evaluated first, so with no placed AppRate this throws before anything is opened.
    OpenPage(LinkApp());
}

void AppRate::OpenStorePage(const std::string& bundleIndentifier) {
    OpenPage(STORE_PAGE + bundleIndentifier);
}

void AppRate::OpenDevelopPage() {
    // The std::string is needed because two C string pointers cannot be joined with +.
    OpenPage(std::string(DEVELOPER_PAGE) + DEVELOPER_ID);
}

std::string AppRate::LinkApp() {
    return STORE_PAGE + Placed()._bundleIndentifier;
}

const std::string& AppRate::BundleIndentifier() {
    return Placed()._bundleIndentifier;
}

}  // namespace krvo
