// The client of the house ads: the backend's list of one size class and the click report of a
// press. It keeps no list of its own. Single instance made on first use and kept for the whole
// run (not registered). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"

namespace krvo {

class AdsService : public BaseServiceManager {
public:
    // The maker's web page, a deployment value.
    static constexpr const char* DEFAULT_LINK = AdsRecord::DEFAULT_LINK;

    using Ads = AdsRecord;
    // The name ("BIG" or "SMALL") travels in the ad's type and in the list request.
    enum class AdsType { BIG = 0, SMALL = 1 };
    [[nodiscard]] static const char* Name(AdsType type);

    [[nodiscard]] static AdsService& Instance();

    // The built-in ad shown while the backend has none: no short code, so no click counts.
    const Ads DefaultAds{};

    // "ads_all": the reply's "allAds", in the backend's order.
    void GetALl(const std::string& type, std::function<void(const std::vector<Ads>&)> callback,
                ErrorCallback errorCallback);
    // "ads_open": the backend counts one click on the ad.
    void Open(const std::string& shortCode, std::function<void()> callback,
              ErrorCallback errorCallback);
};

}  // namespace krvo
