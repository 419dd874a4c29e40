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

void AppRate::OpenRating() {
    const std::string link = LinkApp();
    if (!platform::Services::UrlOpener().Open(link)) {
        engine::Log::Warning("AppRate: the store page could not be opened: " + link);
    }
}

std::string AppRate::LinkApp() {
    return STORE_PAGE + Placed()._bundleIndentifier;
}

const std::string& AppRate::BundleIndentifier() {
    return Placed()._bundleIndentifier;
}

}  // namespace krvo
