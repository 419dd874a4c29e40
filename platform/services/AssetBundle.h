// An asset bundle in the app's own format: named data files and a manifest of the templates
// made from them. Data only: nothing in a bundle runs.
//
// File layout (integers little-endian): "KRVB", u32 format version (1), u32 entry count, then
// per entry u16 name length, the name, u32 size, the bytes. The first entry is "manifest.json":
// {"templates": {"<template name>": {"image": "<entry name>"}}}. Entry names are relative paths
// of letters, digits, ".", "_", "-" and "/" without empty or ".." segments; template names are
// single segments. Every picture a template names must be a PNG or JPEG that decodes. Limits
// below are refused with a clear error, as are truncated files, trailing bytes and repeated
// names; so is a load that runs out of memory.
//
// Parse and LoadFromFile may run on any thread; Instantiate only on the main thread. Bundles
// are shared (the caller, the loaded list); an unloaded bundle holds no templates or pictures.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ScreenCapture.h"

namespace engine {
class SceneObject;
}

namespace platform {

class AssetBundle {
public:
    static constexpr uint32_t FORMAT_VERSION = 1;
    static constexpr size_t MAX_ENTRIES = 1024;
    static constexpr size_t MAX_NAME_BYTES = 255;
    static constexpr size_t MAX_ENTRY_BYTES = 8 * 1024 * 1024;
    static constexpr size_t MAX_TOTAL_BYTES = 64 * 1024 * 1024;
    // Decoded pictures of one bundle together (4 bytes each); every header is checked against
    // it before any picture is decoded.
    static constexpr uint64_t MAX_TOTAL_PIXELS = 16 * 1024 * 1024;
    static constexpr const char* MANIFEST = "manifest.json";

    struct Entry {
        std::string name;
        std::string bytes;
    };

    // The bundle, or null with the reason in error.
    [[nodiscard]] static std::shared_ptr<AssetBundle> Parse(std::string_view bytes,
                                                            std::string name, std::string& error);
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(
        const std::filesystem::path& file, std::string name, std::string& error);
    // The file bytes of the entries, in order (the manifest must be first to parse again).
    [[nodiscard]] static std::string Encode(const std::vector<Entry>& entries);
    [[nodiscard]] static bool IsSafeEntryName(std::string_view name);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool HasTemplate(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> TemplateNames() const;
    // The decoded picture of an entry, or null.
    [[nodiscard]] const Texture* Picture(std::string_view entry) const;
    // A new object named after the template, with a raw image showing its picture (texture
    // "<bundle name>/<entry>"); null when the bundle has no such template. Main thread only.
    engine::SceneObject* Instantiate(std::string_view templateName,
                                     engine::SceneObject* parent = nullptr) const;
    // Drops every template and picture.
    void Unload();
    [[nodiscard]] bool IsLoaded() const { return _loaded; }

private:
    static constexpr size_t MAX_MANIFEST_DEPTH = 8;
    // Parse without the guard against exceptions (running out of memory).
    static std::shared_ptr<AssetBundle> ParseChecked(std::string_view bytes,
                                                     const std::string& name, std::string& error);

    std::string _name;
    std::map<std::string, std::string, std::less<>> _templates;  // template -> picture entry
    std::map<std::string, Texture, std::less<>> _pictures;
    bool _loaded = true;
};

// The platform's temporary cache folder: KRVO_CACHE_DIR when set and not empty, else
// $XDG_CACHE_HOME/krvo, else ~/.cache/krvo. The system may empty it at any time.
class CacheFolder {
public:
    // Created (0700) when missing; throws engine::Error when that fails.
    [[nodiscard]] static std::filesystem::path Ensure();
};

}  // namespace platform
