/*
 * Turns the bytes of a bundle file into decoded pictures and a table of templates, and builds
 * scene objects from them. Bytes go from LoadFromFile through Parse to ParseChecked, which checks
 * header, entries, manifest and picture sizes in that order, so the costly decoding starts only
 * after the cheap checks have passed. A refusal at any step goes through Refuse and discards the
 * half-built bundle. Encode writes the same layout that Reader takes apart, so the two must change
 * together. CacheFolder stands apart and only finds and creates a folder.
 */
#include "platform/services/AssetBundle.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/net/JsonScan.h"
#include "platform/services/ImageDecoder.h"

namespace platform {

namespace {

constexpr std::string_view MAGIC = "KRVB";

// Reads the layout, refusing anything past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    // _at never passes the end, so the subtraction cannot wrap, whereas _at + count could for a
    // huge count. A failed call moves nothing. The view handed out points into the caller's bytes.
    bool Take(size_t count, std::string_view& out) {
        if (_bytes.size() - _at < count) {
            return false;
        }
        out = _bytes.substr(_at, count);
        _at += count;
        return true;
    }
    template <class T>
    bool Number(T& value) {
        std::string_view raw;
        if (!Take(sizeof(T), raw)) {
            return false;
        }
        value = 0;
        // Goes from the last byte to the first, because the lowest byte is stored first: the bytes
        // 02 01 read as a u16 give 1, then 1 * 256 + 2 = 258.
        for (size_t i = sizeof(T); i-- > 0;) {
            value = static_cast<T>(value << 8 | static_cast<uint8_t>(raw[i]));
        }
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return _at == _bytes.size(); }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

// The inverse of Reader::Number on a machine of any byte order: a u16 of 258 is written as 02 01.
// The width written is that of T, so callers cast to the exact type of the layout.
template <class T>
void PutNumber(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
    }
}

// Gives null so that a caller can set the reason and leave in one return statement. The error text
// is written only here, so it stays untouched when a load succeeds.
std::shared_ptr<AssetBundle> Refuse(std::string& error, const std::string& name,
                                    const std::string& why) {
    error = "asset bundle '" + name + "' refused: " + why;
    return nullptr;
}

bool IsSafeTemplateName(std::string_view name) {
    return AssetBundle::IsSafeEntryName(name) && name.find('/') == std::string_view::npos;
}

}  // namespace

// Works on an allow list, so a backslash, a colon, a space or a zero byte is refused without being
// named. Dots are allowed as characters, which is why whole segments are checked afterwards:
// "a..b" passes, "a/../b" does not.
bool AssetBundle::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_BYTES || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '/';
        if (!allowed) {
            return false;
        }
    }
    size_t start = 0;
    while (start <= name.size()) {
        // Without a further slash find gives npos, which min turns into the end of the name. For
        // "a/b" the segments are 0 to 1 and 2 to 3; start then becomes 4, past the size of 3, and
        // the loop ends.
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The views in entries and pictures point into bytes, which must stay alive during the call. The
// finished bundle holds only its own strings and decoded textures, so the caller may free the
// bytes afterwards.
std::shared_ptr<AssetBundle> AssetBundle::ParseChecked(std::string_view bytes,
                                                       const std::string& name,
                                                       std::string& error) {
    if (bytes.size() > MAX_TOTAL_BYTES) {
        return Refuse(error, name, "larger than " + std::to_string(MAX_TOTAL_BYTES) + " bytes");
    }
    Reader reader(bytes);
    std::string_view magic;
    uint32_t version = 0;
    uint32_t count = 0;
    if (!reader.Take(MAGIC.size(), magic) || magic != MAGIC) {
        return Refuse(error, name, "not an asset bundle");
    }
    // The version is judged only after both numbers were read, so a file that ends within its
    // first 12 bytes is reported as truncated, whatever its version.
    if (!reader.Number(version) || !reader.Number(count)) {
        return Refuse(error, name, "truncated header");
    }
    if (version != FORMAT_VERSION) {
        return Refuse(error, name, "format version " + std::to_string(version));
    }
    // An empty bundle is refused here, so the loop below runs at least once and sets firstName.
    if (count == 0 || count > MAX_ENTRIES) {
        return Refuse(error, name, std::to_string(count) + " entries");
    }
    std::map<std::string, std::string_view, std::less<>> entries;
    // The map sorts entries by name and loses the file's order, so the first name is kept
    // separately for the manifest check.
    std::string firstName;
    for (uint32_t index = 0; index < count; ++index) {
        uint16_t nameLength = 0;
        std::string_view entryName;
        uint32_t size = 0;
        std::string_view data;
        if (!reader.Number(nameLength) || !reader.Take(nameLength, entryName)) {
            return Refuse(error, name, "truncated at entry " + std::to_string(index));
        }
        if (!IsSafeEntryName(entryName)) {
            return Refuse(error, name, "unsafe entry name '" + std::string(entryName) + "'");
        }
        if (!reader.Number(size)) {
            return Refuse(error, name, "truncated at entry '" + std::string(entryName) + "'");
        }
        // Checked before the bytes are taken, so an oversized entry is reported as such even when
        // the file also ends early.
        if (size > MAX_ENTRY_BYTES) {
            return Refuse(error, name,
                          "entry '" + std::string(entryName) + "' larger than " +
                              std::to_string(MAX_ENTRY_BYTES) + " bytes");
        }
        if (!reader.Take(size, data)) {
            return Refuse(error, name, "truncated in entry '" + std::string(entryName) + "'");
        }
        // emplace leaves an existing key alone and reports false, which is how a repeated name is
        // noticed.
        if (!entries.emplace(std::string(entryName), data).second) {
            return Refuse(error, name, "entry '" + std::string(entryName) + "' given twice");
        }
        if (index == 0) {
            firstName = entryName;
        }
    }
    if (!reader.AtEnd()) {
        return Refuse(error, name, "bytes after the last entry");
    }
    if (firstName != MANIFEST) {
        return Refuse(error, name, "the first entry is not the manifest");
    }

    auto bundle = std::make_shared<AssetBundle>();
    bundle->_name = name;
    // Cannot throw: firstName equals MANIFEST, so the entry is in the map.
    const std::string_view manifestText = entries.at(MANIFEST);
    // Size and depth limits are applied to the raw text before the JSON library builds a tree from
    // it.
    if (auto refusal = JsonScan::Refusal(manifestText, MAX_ENTRY_BYTES, MAX_MANIFEST_DEPTH)) {
        return Refuse(error, name, "the manifest is refused: " + *refusal);
    }
    // With exceptions switched off, malformed JSON gives a discarded value, which is not an
    // object, so it ends in the refusal below. An empty template table is accepted and gives a
    // bundle without templates.
    const nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("templates") ||
        !manifest["templates"].is_object()) {
        return Refuse(error, bundle->_name, "the manifest has no template table");
    }
    std::map<std::string, std::string_view, std::less<>> pictures;  // entry -> its bytes
    for (const auto& [templateName, description] : manifest["templates"].items()) {
        if (!IsSafeTemplateName(templateName)) {
            return Refuse(error, bundle->_name, "unsafe template name '" + templateName + "'");
        }
        if (!description.is_object() || !description.contains("image") ||
            !description["image"].is_string()) {
            return Refuse(error, bundle->_name, "template '" + templateName + "' has no image");
        }
        const std::string image = description["image"].get<std::string>();
        auto data = entries.find(image);
        // The manifest is an entry too, so it has to be excluded by name or a template could name
        // it as its picture.
        if (data == entries.end() || image == MANIFEST) {
            return Refuse(error, bundle->_name,
                          "template '" + templateName + "' names a missing entry '" + image + "'");
        }
        // Templates may share a picture: emplace ignores the repeat, so the picture is counted and
        // decoded once. Entries that no template names never get here and are dropped undecoded.
        pictures.emplace(image, data->second);
        bundle->_templates.emplace(templateName, image);
    }
    // Every size first, so that a bundle over its budget costs no decoding at all.
    uint64_t total = 0;
    for (const auto& [image, data] : pictures) {
        std::string why;
        const std::optional<ImageDecoder::Size> size = ImageDecoder::ReadSize(data, &why);
        if (!size) {
            return Refuse(error, bundle->_name, "entry '" + image + "': " + why);
        }
        total += size->Pixels();
        // Reaching the limit exactly is allowed: two pictures of 4096 x 2048 make 16777216 pixels
        // and pass, and one more pixel is refused.
        if (total > MAX_TOTAL_PIXELS) {
            return Refuse(
                error, bundle->_name,
                "its pictures hold more than " + std::to_string(MAX_TOTAL_PIXELS) + " pixels");
        }
    }
    for (const auto& [image, data] : pictures) {
        std::string why;
        std::optional<Texture> picture = ImageDecoder::Decode(data, &why, MAX_TOTAL_PIXELS);
        if (!picture) {
            return Refuse(error, bundle->_name, "entry '" + image + "': " + why);
        }
        // Clamping keeps filtering at the picture's edges from mixing in colour from the opposite
        // side.
        picture->wrapMode = TextureWrapMode::Clamp;
        // After this loop every entry named in _templates has its texture in _pictures.
        bundle->_pictures.emplace(image, std::move(*picture));
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::Parse(std::string_view bytes, std::string name,
                                                std::string& error) {
    try {
        // ParseChecked takes the name by reference, so it is still intact for the message if an
        // exception arrives.
        return ParseChecked(bytes, name, error);
    } catch (const std::exception& e) {
        return Refuse(error, name, std::string("cannot be loaded: ") + e.what());
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file,
                                                       std::string name, std::string& error) {
    std::error_code failure;
    // The error_code form reports a missing file or a directory as a refusal instead of throwing.
    // The size is needed first, so that a file over the limit is never read into memory.
    const auto size = std::filesystem::file_size(file, failure);
    if (failure) {
        return Refuse(error, name, "cannot read " + file.string() + ": " + failure.message());
    }
    if (size > MAX_TOTAL_BYTES) {
        return Refuse(error, name, "larger than " + std::to_string(MAX_TOTAL_BYTES) + " bytes");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that shrank since its size was taken fails here. An empty file reads successfully and
    // is then refused by the magic check.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return Refuse(error, name, "cannot read " + file.string());
    }
    return Parse(bytes, std::move(name), error);
}

// Checks no limits and no names; that happens on parsing. The header takes 12 bytes, and an entry
// "a" with 3 bytes of data adds 2 + 1 + 4 + 3 = 10.
std::string AssetBundle::Encode(const std::vector<Entry>& entries) {
    std::string out(MAGIC);
    PutNumber(out, FORMAT_VERSION);
    PutNumber(out, static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
        PutNumber(out, static_cast<uint16_t>(entry.name.size()));
        out += entry.name;
        PutNumber(out, static_cast<uint32_t>(entry.bytes.size()));
        out += entry.bytes;
    }
    return out;
}

bool AssetBundle::HasTemplate(std::string_view name) const {
    return _templates.find(name) != _templates.end();
}

// The names come in the map's sorted order, not in the order of the manifest.
std::vector<std::string> AssetBundle::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _templates) {
        names.push_back(entry.first);
    }
    return names;
}

// The pointer leads into the bundle's own map, so it is valid only until Unload or the end of the
// bundle.
const Texture* AssetBundle::Picture(std::string_view entry) const {
    auto found = _pictures.find(entry);
    return found == _pictures.end() ? nullptr : &found->second;
}

engine::SceneObject* AssetBundle::Instantiate(std::string_view templateName,
                                              engine::SceneObject* parent) const {
    auto found = _templates.find(templateName);
    if (found == _templates.end()) {
        return nullptr;
    }
    engine::SceneObject& object = engine::CreateObject(std::string(templateName), parent);
    object.AddComponent<engine::RectTransform>();
    // The image is given a texture name, not the texture: bundle "shop" with entry "img/a.png"
    // gives "shop/img/a.png".
    object.AddComponent<engine::RawImage>().SetTexture(_name + "/" + found->second);
    return &object;
}

// Pointers from Picture dangle after this, and Instantiate finds no template and returns null. The
// name is kept. Nothing here locks, so no other thread may be using the bundle.
void AssetBundle::Unload() {
    _templates.clear();
    _pictures.clear();
    _loaded = false;
}

std::filesystem::path CacheFolder::Ensure() {
    std::filesystem::path folder;
    const char* own = std::getenv("KRVO_CACHE_DIR");
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as missing: with an empty XDG_CACHE_HOME and
    // HOME=/home/u the folder is /home/u/.cache/krvo.
    if (own && *own) {
        folder = own;
    } else if (xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "krvo";
    } else if (home && *home) {
        folder = std::filesystem::path(home) / ".cache" / "krvo";
    } else {
        throw engine::Error("no cache folder: neither KRVO_CACHE_DIR, XDG_CACHE_HOME nor HOME");
    }
    std::error_code failure;
    const bool created = std::filesystem::create_directories(folder, failure);
    if (failure) {
        throw engine::Error("cannot create the cache folder " + folder.string() + ": " +
                            failure.message());
    }
    // create_directories gives false for a folder that already existed, so the permissions of an
    // existing folder are left as they are.
    if (created) {
        ::chmod(folder.c_str(), 0700);
    }
    return folder;
}

}  // namespace platform
