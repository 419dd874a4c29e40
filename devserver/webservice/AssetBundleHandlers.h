// The asset bundles of the local backend: GET /assetbundles/<bundle file> answers the file of
// that name from the "assetbundles" folder of the server's data folder. Names are one plain
// segment; anything else is 404. Called on the server's I/O thread.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "devserver/webservice/RestfulService.h"

namespace devserver {

class AssetBundleHandlers {
public:
    static constexpr const char* PREFIX = "/assetbundles/";
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    [[nodiscard]] static std::filesystem::path Folder(const std::filesystem::path& dataDir);
    // The default configuration names a border bundle; a fresh data folder gets one without
    // templates, so the app's start-up finds it. A bundle already there is left as it is.
    static void SeedBorderBundle(const std::filesystem::path& dataDir);
    // The answer for a target under PREFIX, or none for any other target.
    [[nodiscard]] static std::optional<HttpAnswer> Handle(const std::filesystem::path& dataDir,
                                                          const std::string& method,
                                                          const std::string& target);
};

}  // namespace devserver
