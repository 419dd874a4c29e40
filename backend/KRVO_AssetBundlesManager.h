// Keeps the avatar-border asset bundle of the run: Load makes the bundle the remote
// configuration names available through AssetBundleHelper (cached or downloaded) and keeps it in
// borderAssetBundle for the rest of the run. Process-wide instance made on first use. Main thread
// only; the bundle is shared.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "foundation/AssetBundleHelper.h"
#include "platform/services/AssetBundle.h"

namespace krvo {

class KRVO_AssetBundlesManager {
public:
    static constexpr const char* BORDER_BUNDLE_NAME = "krvo_borders";

    [[nodiscard]] static KRVO_AssetBundlesManager& Instance();

    static constexpr const char* NO_CONFIG_ERROR = "no asset bundle configuration";

    // The bundle of assetBundleConfig.krvo_border (its version and its android address). On
    // failure, also before the configuration is loaded, the error text goes to errorCallback
    // and the bundle loaded before stays.
    void Load(std::function<void()> callback = {},
              std::function<void(const std::string&)> errorCallback = {});

    std::shared_ptr<platform::AssetBundle> borderAssetBundle;
};

}  // namespace krvo
