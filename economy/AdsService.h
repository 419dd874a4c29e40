// The in-house ads. So far it holds the ad record, whose defaults the remote configuration's
// AdsConfig uses; the ad screens complete the service. Plain values.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/QorvexRecord.h"

namespace krvo {

class AdsService {
public:
    // The maker's web page, a deployment value.
    static constexpr const char* DEFAULT_LINK = "https://krvo.example/";

    struct Ads {
        std::string shortCode;
        std::string name = "fanPage";
        std::string link = DEFAULT_LINK;
        std::string imageLink;
        std::string type = "BIG";
        int64_t clicked = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("shortCode", &Ads::shortCode),
                              RecordField("name", &Ads::name),
                              RecordField("link", &Ads::link),
                              RecordField("imageLink", &Ads::imageLink),
                              RecordField("type", &Ads::type),
                              RecordField("clicked", &Ads::clicked)};
        }
    };
};

}  // namespace krvo
