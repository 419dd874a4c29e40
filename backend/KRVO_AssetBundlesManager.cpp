/*
 * Load takes the version and address from the remote configuration, hands them to
 * AssetBundleHelper and stores the bundle it delivers. The two early exits report through
 * errorCallback and leave borderAssetBundle untouched.
 */
#include "backend/KRVO_AssetBundlesManager.h"

#include <utility>

#include "backend/ConfigManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

KRVO_AssetBundlesManager& KRVO_AssetBundlesManager::Instance() {
    static engine::RunLocal<KRVO_AssetBundlesManager> instance;
    return instance.Get();
}

void KRVO_AssetBundlesManager::Load(std::function<void()> callback,
                                    std::function<void(const std::string&)> errorCallback) {
    // Looked up on each call, so a Load that failed for want of a configuration can be repeated
    // once it is there.
    const auto& config = ConfigManager::Instance().assetBundleConfig();
    if (!config) {
        if (errorCallback) {
            errorCallback(NO_CONFIG_ERROR);
        }
        return;
    }
    const AssetBundleHelper::BundleSource bundle{config->krvo_border.version,
                                                 config->krvo_border.url()};
    AssetBundleHelper* helper = AssetBundleHelper::Instance();
    if (!helper) {
        if (errorCallback) {
            errorCallback("the asset bundle helper is gone");
        }
        return;
    }
    helper->CheckLoadDownloadAssetBundle(
        BORDER_BUNDLE_NAME, bundle,
        [callback = std::move(callback)](std::shared_ptr<platform::AssetBundle> loaded) {
            // Stored before the callback runs, so the callback can already use borderAssetBundle.
            Instance().borderAssetBundle = std::move(loaded);
            if (callback) {
                callback();
            }
        },
        std::move(errorCallback));
}

}  // namespace krvo
