// Built-in settings of the app. Compile-time constants; any thread.
#pragma once

namespace krvo {

struct LocalGameConfig {
    // Deployment values: the local backend's address (krvo-devserver) and reserved example
    // hosts, until a release names its servers and pages.
    static constexpr const char* WEBSERVICE_BASE_URL = "http://127.0.0.1:8090/morvi-resful-service";
    static constexpr const char* CONFIG_URL =
        "https://storage.krvo.example/game_config/Dravelin.txt";
    static constexpr const char* CONFIG_RESOURCE_PATH = "ServerConfig/Dravelin";
    static constexpr const char* LOCAL_NAME = "#Local789852";
    static constexpr int TIME_OUT_SERVICE = 5;
    static constexpr int TIME_AUTO_STARTGAME = 10;
    static constexpr const char* LINK_APP_FACEBOOK_PAGE = "fb://page/100000000000000";
    static constexpr const char* LINK_APP_FACEBOOK_PAGE_IOS = "fb://profile/100000000000000";
    static constexpr const char* LINK_FACEBOOK_PAGE = "https://www.facebook.com/100000000000000";
    // Where profile pictures are fetched: "<url>/<facebook id>/picture?type=normal".
    static constexpr const char* FACEBOOK_GRAPH_URL = "https://graph.krvo.example";
    static constexpr int NUMBER_MAX_PLAYER = 4;
    static constexpr int INGAME_WAITING_TIME = 14000;
    static constexpr int NUMBER_GAME_TO_RATING = 10;
    static constexpr int VIP_VARIANT = 4;
};

}  // namespace krvo
