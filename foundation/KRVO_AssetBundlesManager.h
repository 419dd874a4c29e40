// Keeps the avatar-border asset bundle of the run: Load makes it available through
// AssetBundleHelper (cached or downloaded) and keeps it in borderAssetBundle for the rest of
// the run. Process-wide instance made on first use. Main thread only; the bundle is shared.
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

    // bundle: the remote configuration's border bundle (its version and its address). On
    // failure the error text goes to errorCallback and the bundle loaded before stays.
    void Load(const AssetBundleHelper::BundleSource& bundle, std::function<void()> callback = {},
              std::function<void(const std::string&)> errorCallback = {});

    std::shared_ptr<platform::AssetBundle> borderAssetBundle;
};

}  // namespace krvo
