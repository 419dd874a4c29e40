// The in-house ads. So far it names the ad record, whose defaults the remote configuration's
// AdsConfig uses; the ad screens complete the service. Plain values.
#pragma once

#include "backend/ConfigRecords.h"

namespace krvo {

class AdsService {
public:
    // The maker's web page, a deployment value.
    static constexpr const char* DEFAULT_LINK = AdsRecord::DEFAULT_LINK;

    using Ads = AdsRecord;
};

}  // namespace krvo
