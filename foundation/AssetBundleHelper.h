// Makes an asset bundle available: the cached copy when its recorded version is the wanted one,
// else a download into the cache folder. Made on first use (Singleton) and kept across scenes;
// its routines carry the downloads and loads.
//
// The cache file is "<cache folder>/<bundle name>.assetbundle". A download is written to a
// temporary file, loaded, and only then renamed over the cache file and its version recorded
// under "<bundle name>_assetbundle_version": a failed or broken download leaves the previous
// file and version in use. A cached file that no longer loads is downloaded again. Every
// request ends in exactly one callback: the bundle, or an error text. Main thread only.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/AssetBundle.h"

namespace krvo {

class AssetBundleHelper : public Singleton<AssetBundleHelper> {
public:
    // What the remote configuration says of one bundle: its version and address.
    struct BundleSource {
        std::string version;
        std::string url;
    };
    using BundleCallback = std::function<void(std::shared_ptr<platform::AssetBundle>)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    static constexpr const char* VERSION_KEY_SUFFIX = "_assetbundle_version";
    static constexpr const char* FILE_SUFFIX = ".assetbundle";
    static constexpr std::chrono::milliseconds DEFAULT_DOWNLOAD_LIMIT{30000};

    void CheckLoadDownloadAssetBundle(const std::string& assetBundleName,
                                      const BundleSource& bundle, BundleCallback callback = {},
                                      ErrorCallback errorCallback = {});
    void DownloadBundle(const std::string& assetBundleName, const std::string& url,
                        BundleCallback callback = {}, ErrorCallback errorCallback = {});
    void LoadAssetBundleLocal(const std::string& assetBundleName, BundleCallback callback = {},
                              ErrorCallback errorCallback = {});
    [[nodiscard]] static bool CheckAssetBundle(const std::string& assetBundleName);
    // A new copy of the bundle's template of that name, or null.
    static engine::SceneObject* GetAssetBundleItem(const platform::AssetBundle& assetBundle,
                                                   const std::string& itemName);
    // Unloads every bundle loaded so far, with the pictures loaded from them.
    void UnloadAllAssetBundle();

    [[nodiscard]] static std::filesystem::path CacheFile(const std::string& assetBundleName);
    [[nodiscard]] static std::string VersionKey(const std::string& assetBundleName);
    // The limit on one whole download.
    static void SetDownloadLimit(std::chrono::milliseconds limit);

private:
    void StartDownload(const std::string& assetBundleName, const std::string& url,
                       std::optional<std::string> version, BundleCallback callback,
                       ErrorCallback errorCallback);
    engine::Routine DownloadRoutine(std::string assetBundleName, std::string url,
                                    std::optional<std::string> version, BundleCallback callback,
                                    ErrorCallback errorCallback);
    engine::Routine LocalLoadRoutine(std::string assetBundleName, std::filesystem::path file,
                                     BundleCallback callback, ErrorCallback errorCallback);
    engine::Routine CheckRoutine(std::string assetBundleName, BundleSource bundle,
                                 BundleCallback callback, ErrorCallback errorCallback);
    // Loads the file off the main thread; the result is the bundle or the error text.
    struct LoadResult;
    static std::shared_ptr<LoadResult> LoadOffThread(std::filesystem::path file, std::string name);
    void Loaded(const std::shared_ptr<platform::AssetBundle>& bundle);

    std::vector<std::weak_ptr<platform::AssetBundle>> _loaded;
    static inline std::chrono::milliseconds _downloadLimit = DEFAULT_DOWNLOAD_LIMIT;
};

}  // namespace krvo
