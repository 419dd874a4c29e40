/*
 * Serves bundle requests by choosing between the cache file and a download, then carrying the work
 * in routines. The public methods check the name and start a routine; each routine hands file
 * loading to the I/O thread through LoadOffThread, waits for the shared LoadResult and then
 * reports through one of the two callbacks. CheckRoutine falls back to DownloadRoutine when the
 * cached file does not load. Successful bundles are noted weakly in _loaded, which
 * UnloadAllAssetBundle later walks.
 */
#include "foundation/AssetBundleHelper.h"

#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/beast/http/status.hpp>
#include <exception>
#include <fstream>
#include <utility>

#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/IoThread.h"

namespace krvo {

namespace {

constexpr const char* LOAD_FAILED = "Failed to load AssetBundle!";

// The name becomes part of a file name in CacheFile, so a slash is refused on top of what
// IsSafeEntryName checks: "ui/cards" would point into a subfolder of the cache.
bool IsSafeBundleName(const std::string& name) {
    return platform::AssetBundle::IsSafeEntryName(name) && name.find('/') == std::string::npos;
}

std::string UnsafeName(const std::string& name) {
    return "asset bundle name refused: '" + name + "'";
}

template <class Result>
engine::WaitAwaiter WhenLoaded(const Result& result) {
    // The condition holds a plain pointer, so the calling routine must keep its shared_ptr to the
    // result until the wait is over; the routines here do so with a local variable.
    return engine::Wait::Until([loaded = &result] { return loaded->ready.load(); });
}

void Fail(const AssetBundleHelper::ErrorCallback& errorCallback, const std::string& text) {
    if (errorCallback) {
        errorCallback(text);
    }
}

}  // namespace

// Shared by the I/O thread, which fills it, and the routine that waits for it. The bundle and
// error may be read only after ready is seen true, because the atomic store is what publishes
// them.
struct AssetBundleHelper::LoadResult {
    std::atomic<bool> ready{false};
    std::shared_ptr<platform::AssetBundle> bundle;  // written before ready
    std::string error;
};

std::filesystem::path AssetBundleHelper::CacheFile(const std::string& assetBundleName) {
    return platform::CacheFolder::Ensure() / (assetBundleName + FILE_SUFFIX);
}

std::string AssetBundleHelper::VersionKey(const std::string& assetBundleName) {
    return assetBundleName + VERSION_KEY_SUFFIX;
}

void AssetBundleHelper::SetDownloadLimit(std::chrono::milliseconds limit) {
    // Read when a download builds its request, so a download already sent keeps the limit it
    // started with.
    _downloadLimit = limit;
}

bool AssetBundleHelper::CheckAssetBundle(const std::string& assetBundleName) {
    if (!IsSafeBundleName(assetBundleName)) {
        return false;
    }
    // The overload with an error code does not throw: a file that cannot be examined counts as not
    // cached.
    std::error_code ignored;
    return std::filesystem::is_regular_file(CacheFile(assetBundleName), ignored);
}

void AssetBundleHelper::CheckLoadDownloadAssetBundle(const std::string& assetBundleName,
                                                     const BundleSource& bundle,
                                                     BundleCallback callback,
                                                     ErrorCallback errorCallback) {
    if (!IsSafeBundleName(assetBundleName)) {
        engine::Log::Error(UnsafeName(assetBundleName));
        Fail(errorCallback, UnsafeName(assetBundleName));
        return;
    }
    // With nothing recorded the version counts as "0". Versions are compared as text and only for
    // being different: with "7" stored and "5" wanted, the bundle is downloaded, although the
    // number is lower.
    const std::string stored = StorageManager::LoadString(VersionKey(assetBundleName), "0");
    if (stored != bundle.version) {
        StartDownload(assetBundleName, bundle.url, bundle.version, std::move(callback),
                      std::move(errorCallback));
    } else if (CheckAssetBundle(assetBundleName)) {
        // An existing file may still fail to load, so this routine gets the source as well and can
        // download from it.
        StartRoutine(
            CheckRoutine(assetBundleName, bundle, std::move(callback), std::move(errorCallback)));
    } else {
        // The recorded version matches but the file is gone, for example after the cache folder
        // was emptied, so the record alone is not enough.
        StartDownload(assetBundleName, bundle.url, bundle.version, std::move(callback),
                      std::move(errorCallback));
    }
}

void AssetBundleHelper::DownloadBundle(const std::string& assetBundleName, const std::string& url,
                                       BundleCallback callback, ErrorCallback errorCallback) {
    if (!IsSafeBundleName(assetBundleName)) {
        engine::Log::Error(UnsafeName(assetBundleName));
        Fail(errorCallback, UnsafeName(assetBundleName));
        return;
    }
    // Without a version the routine replaces the cache file but leaves the recorded version as it
    // was.
    StartDownload(assetBundleName, url, std::nullopt, std::move(callback),
                  std::move(errorCallback));
}

void AssetBundleHelper::LoadAssetBundleLocal(const std::string& assetBundleName,
                                             BundleCallback callback, ErrorCallback errorCallback) {
    if (!IsSafeBundleName(assetBundleName)) {
        engine::Log::Error(UnsafeName(assetBundleName));
        Fail(errorCallback, UnsafeName(assetBundleName));
        return;
    }
    // There is no check that the file exists and no fallback to a download: a file that yields no
    // bundle ends in the error callback.
    StartRoutine(LocalLoadRoutine(assetBundleName, CacheFile(assetBundleName), std::move(callback),
                                  std::move(errorCallback)));
}

void AssetBundleHelper::StartDownload(const std::string& assetBundleName, const std::string& url,
                                      std::optional<std::string> version, BundleCallback callback,
                                      ErrorCallback errorCallback) {
    StartRoutine(DownloadRoutine(assetBundleName, url, std::move(version), std::move(callback),
                                 std::move(errorCallback)));
}

std::shared_ptr<AssetBundleHelper::LoadResult> AssetBundleHelper::LoadOffThread(
    std::filesystem::path file, std::string name) {
    // Owned by both the posted work and the caller, so a load that finishes after its routine has
    // ended still writes into live memory.
    auto result = std::make_shared<LoadResult>();
    boost::asio::post(platform::IoThread::Shared().Context(),
                      [result, file = std::move(file), name = std::move(name)]() mutable {
                          // Whatever goes wrong (memory included), the load ends and says so.
                          try {
                              result->bundle = platform::AssetBundle::LoadFromFile(
                                  file, std::move(name), result->error);
                          } catch (const std::exception& e) {
                              result->bundle = nullptr;
                              result->error = std::string("asset bundle load failed: ") + e.what();
                          }
                          // Set last and on both paths: earlier, the routine could read a
                          // half-written result; if it were skipped after an exception, the
                          // routine would wait forever.
                          result->ready = true;
                      });
    return result;
}

void AssetBundleHelper::Loaded(const std::shared_ptr<platform::AssetBundle>& bundle) {
    // The list does not keep bundles alive; the receivers of the callbacks do. Dropping dead
    // entries at each addition keeps it from growing with every load.
    std::erase_if(_loaded, [](const auto& entry) { return entry.expired(); });
    _loaded.push_back(bundle);
}

// The routines take their parameters by value because they outlive the call that starts them;
// references to the caller's strings could dangle after the first wait.
engine::Routine AssetBundleHelper::CheckRoutine(std::string assetBundleName, BundleSource bundle,
                                                BundleCallback callback,
                                                ErrorCallback errorCallback) {
    auto result = LoadOffThread(CacheFile(assetBundleName), assetBundleName);
    auto loaded = WhenLoaded(*result);
    co_await loaded;
    if (result->bundle) {
        // Noted before the callback runs, so an UnloadAllAssetBundle made from inside the callback
        // covers this bundle too.
        Loaded(result->bundle);
        if (callback) {
            callback(result->bundle);
        }
        co_return;
    }
    // The cached copy is broken (or was cut short): fetch it again.
    engine::Log::Error("Load assetbundle on local error: " + result->error);
    // The callbacks move on to the download, which then reports the outcome; the failed local load
    // itself is only logged.
    co_await DownloadRoutine(std::move(assetBundleName), bundle.url, bundle.version,
                             std::move(callback), std::move(errorCallback));
}

engine::Routine AssetBundleHelper::LocalLoadRoutine(std::string assetBundleName,
                                                    std::filesystem::path file,
                                                    BundleCallback callback,
                                                    ErrorCallback errorCallback) {
    auto result = LoadOffThread(std::move(file), assetBundleName);
    auto loaded = WhenLoaded(*result);
    co_await loaded;
    if (!result->bundle) {
        engine::Log::Error(LOAD_FAILED);
        engine::Log::Error(result->error);
        Fail(errorCallback, LOAD_FAILED);
        co_return;
    }
    Loaded(result->bundle);
    if (callback) {
        callback(result->bundle);
    }
}

engine::Routine AssetBundleHelper::DownloadRoutine(std::string assetBundleName, std::string url,
                                                   std::optional<std::string> version,
                                                   BundleCallback callback,
                                                   ErrorCallback errorCallback) {
    engine::Log::Info("Download assetbundle: " + url);
    // Shared with the reply handler, so an answer that comes after this routine has ended still
    // has a place to go.
    auto reply = std::make_shared<std::optional<platform::HttpResult>>();
    platform::HttpRequest request;
    request.url = url;
    request.timeout = _downloadLimit;
    request.maxBodyBytes = platform::AssetBundle::MAX_TOTAL_BYTES;
    platform::HttpClient::Send(std::move(request),
                               [reply](const platform::HttpResult& result) { *reply = result; });
    // Named awaiters: a temporary one holding captures is destroyed twice by this compiler.
    auto arrived = engine::Wait::Until([answer = reply.get()] { return answer->has_value(); });
    co_await arrived;

    const platform::HttpResult& answer = **reply;
    std::string failure;
    if (!answer.ok) {
        failure = answer.error.empty() ? "download failed" : answer.error;
    } else if (answer.status >= 400) {
        // An answer can arrive and still be an error page: status 404 gives "HTTP/1.1 404 Not
        // Found" as the error text, and its body never reaches the cache.
        failure = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                  std::string(boost::beast::http::obsolete_reason(
                      static_cast<boost::beast::http::status>(answer.status)));
    }
    if (!failure.empty()) {
        engine::Log::Error(failure);
        Fail(errorCallback, failure);
        co_return;
    }

    // Written aside first: the cache file is replaced only by a bundle that loads.
    static std::atomic<uint64_t> nextTemporary{0};
    const std::filesystem::path file = CacheFile(assetBundleName);
    std::filesystem::path temporary = file;
    // The counter gives each download its own file, so two downloads of one bundle do not write
    // over each other: "lobby.assetbundle.part1", then "lobby.assetbundle.part2".
    temporary += ".part" + std::to_string(++nextTemporary);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
        // Closed before the test because buffered data may fail only when flushed; the one check
        // below then covers opening, writing and closing.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            failure = "cannot write " + temporary.string();
            engine::Log::Error(failure);
            Fail(errorCallback, failure);
            co_return;
        }
    }
    // Loading the temporary file is the test of the download, and the bundle it gives is the one
    // handed to the callback; nothing is loaded again after the rename.
    auto result = LoadOffThread(temporary, assetBundleName);
    auto loaded = WhenLoaded(*result);
    co_await loaded;
    std::error_code fileError;
    if (!result->bundle) {
        std::filesystem::remove(temporary, fileError);
        engine::Log::Error(LOAD_FAILED);
        engine::Log::Error(result->error);
        Fail(errorCallback, LOAD_FAILED);
        co_return;
    }
    std::filesystem::rename(temporary, file, fileError);
    if (fileError) {
        std::filesystem::remove(temporary, fileError);
        failure = "cannot replace " + file.string();
        engine::Log::Error(failure);
        Fail(errorCallback, failure);
        co_return;
    }
    if (version) {
        // Recorded only after the rename. If the program stops between the two, the old version
        // stays on record and the bundle is fetched again; the other order could pair the new
        // version with the old file.
        StorageManager::Save(VersionKey(assetBundleName), *version);
    }
    engine::Log::Info("Downloaded assetbundle: " + assetBundleName);
    Loaded(result->bundle);
    if (callback) {
        callback(result->bundle);
    }
}

engine::SceneObject* AssetBundleHelper::GetAssetBundleItem(const platform::AssetBundle& assetBundle,
                                                           const std::string& itemName) {
    return assetBundle.Instantiate(itemName);
}

void AssetBundleHelper::UnloadAllAssetBundle() {
    for (const auto& entry : _loaded) {
        // Bundles that their holders have already released are skipped; those still held elsewhere
        // are unloaded but stay valid as objects.
        if (auto bundle = entry.lock()) {
            bundle->Unload();
        }
    }
    _loaded.clear();
}

}  // namespace krvo
