// A declared service class without behaviour of its own: nothing in the app uses it (the
// remote configuration is ConfigManager's).
#pragma once

#include <string>

namespace krvo {

class ConfigService {
public:
    static constexpr const char* VERSION_KEY = "ConfigService.VersionKey";

    struct AssetBundleConfig {
        std::string version;
        std::string assetBorderIdiOS;
        std::string ingameGiftIdiOS;
        std::string assetBorderIdAndroid;
        std::string ingameGiftIdAndroid;

        [[nodiscard]] const std::string& assetBorderId() const { return assetBorderIdAndroid; }
        [[nodiscard]] const std::string& ingameGiftId() const { return ingameGiftIdAndroid; }
    };
};

}  // namespace krvo
