/*
 * Serves bundle files by name from one folder under the data directory, and writes a first border
 * bundle there when none exists. Handle takes only targets that start with PREFIX and narrows them
 * in order: method, plain name, file kind and size, then the bytes. Seeding and serving both get
 * their directory from Folder, so they must keep sharing it.
 */
#include "devserver/webservice/AssetBundleHandlers.h"

#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/services/AssetBundle.h"

namespace devserver {

namespace {

// Neither slash nor backslash is allowed, and "." and ".." are refused, so a name cannot lead out
// of the folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

HttpAnswer NotFound() {
    return {404, R"({"error":"not_found"})"};
}

}  // namespace

void AssetBundleHandlers::SeedBorderBundle(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = Folder(dataDir);
    const std::filesystem::path file = folder / "krvo_borders.assetbundle";
    std::error_code error;
    // An existing file is kept, so a bundle put there by hand is not overwritten.
    if (std::filesystem::exists(file, error)) {
        return;
    }
    std::filesystem::create_directories(folder, error);
    std::ofstream out(file, std::ios::binary);
    out << platform::AssetBundle::Encode(
        {{platform::AssetBundle::MANIFEST, R"({"templates":{}})"}});
    if (!out) {
        engine::Log::Error("[Devserver] cannot write " + file.string());
        return;
    }
    engine::Log::Info("[Devserver] seeded the border bundle " + file.string());
}

std::filesystem::path AssetBundleHandlers::Folder(const std::filesystem::path& dataDir) {
    return dataDir / "assetbundles";
}

std::optional<HttpAnswer> AssetBundleHandlers::Handle(const std::filesystem::path& dataDir,
                                                      const std::string& method,
                                                      const std::string& target) {
    const std::string prefix = PREFIX;
    // No answer means the target belongs to another handler, unlike a 404.
    if (target.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    if (method != "GET") {
        return HttpAnswer{405, R"({"error":"method_not_allowed"})"};
    }
    std::string name = target.substr(prefix.size());
    // "a.bin?v=2" becomes "a.bin"; without a question mark the whole name stays.
    name = name.substr(0, name.find('?'));
    if (!IsPlainName(name)) {
        return NotFound();
    }
    const std::filesystem::path file = Folder(dataDir) / name;
    std::error_code failure;
    const auto size = std::filesystem::file_size(file, failure);
    // The size is checked before the file is read whole into memory.
    if (failure || !std::filesystem::is_regular_file(file, failure) || size > MAX_FILE_BYTES) {
        return NotFound();
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        return HttpAnswer{500, R"({"error":"server_error"})"};
    }
    return HttpAnswer{200, std::move(bytes)};
}

}  // namespace devserver
