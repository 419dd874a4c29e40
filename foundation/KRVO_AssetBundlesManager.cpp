/*
 * Requests the border bundle from AssetBundleHelper and keeps the result on the process-wide
 * instance. When the helper is gone, the error callback runs before Load returns.
 */
#include "foundation/KRVO_AssetBundlesManager.h"

#include <utility>

#include "platform/engine/Log.h"

namespace krvo {

KRVO_AssetBundlesManager& KRVO_AssetBundlesManager::Instance() {
    // Built on the first call and kept until the program exits, so references to it stay valid
    // during the run.
    static KRVO_AssetBundlesManager instance;
    return instance;
}

void KRVO_AssetBundlesManager::Load(const AssetBundleHelper::BundleSource& bundle,
                                    std::function<void()> callback,
                                    std::function<void(const std::string&)> errorCallback) {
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
            // The bundle is stored before the callback runs, so the callback can already use
            // borderAssetBundle.
            Instance().borderAssetBundle = std::move(loaded);
            if (callback) {
                callback();
            }
        },
        std::move(errorCallback));
}

}  // namespace krvo
