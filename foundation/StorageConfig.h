// Preference-store keys of the app model and of the server settings. Compile-time constants;
// any thread.
#pragma once

namespace krvo {

struct StorageConfig {
    static constexpr const char* WEBSERVICE_URL = "WebserviceUrl";
    static constexpr const char* REALTIME_HOST = "RealtimeHost";
    static constexpr const char* REALTIME_PORT = "RealtimePort";
    static constexpr const char* LOGIN_TYPE = "LoginType";
    static constexpr const char* RATING_APP = "RatingApp";
    static constexpr const char* CLICK_RATING_APP = "ClickRatingApp";
    static constexpr const char* FIRST_OPEN = "FirstOpen";
    static constexpr const char* HAS_POLICY = "HasPolicy";
    static constexpr const char* SAVE_ENERGY_MODE = "SaveEnergyMode";
};

}  // namespace krvo
