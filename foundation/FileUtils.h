// Whole-file text reading and writing. Synchronous; any thread, one caller per file at a time.
// Paths are the caller's; nothing here takes a path from outside input.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace krvo {

class FileUtils {
public:
    FileUtils() = delete;

    // Calls back with the file's whole text, or with nothing when no such file exists.
    // Throws krvo::Error when the file exists but cannot be read.
    static void ReadText(const std::filesystem::path& path,
                         const std::function<void(std::optional<std::string>)>& callback);

    // Creates the missing folders of the path, then creates or replaces the file with the text
    // followed by one line break. Throws krvo::Error when the file cannot be written.
    static void WriteText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace krvo
