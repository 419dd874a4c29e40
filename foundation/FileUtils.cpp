/*
 * Reads and writes whole files in binary mode, so line endings pass through untouched. A missing
 * file reaches the callback as an empty optional, while a failure to open, read, create or write
 * is thrown as Error; in ReadText that happens before the callback runs. Text written as "a" reads
 * back as "a" plus a line break.
 */
#include "foundation/FileUtils.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/Error.h"

namespace krvo {

void FileUtils::ReadText(const std::filesystem::path& path,
                         const std::function<void(std::optional<std::string>)>& callback) {
    std::optional<std::string> text;
    std::error_code error;
    // The error_code overload does not throw, so a folder, or a path whose status cannot be read,
    // also counts as no file.
    if (std::filesystem::is_regular_file(path, error)) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw Error("ReadText: cannot open " + path.string());
        }
        // An empty file gives a present but empty string, which callers can tell from a missing
        // one.
        text.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) {
            throw Error("ReadText: cannot read " + path.string());
        }
    }
    if (callback) {
        callback(std::move(text));
    }
}

void FileUtils::WriteText(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, for which there is no folder to create.
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw Error("WriteText: cannot create " + folder.string() + ": " + error.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw Error("WriteText: cannot open " + path.string());
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.put('\n');
    // Closing flushes what is still buffered, so an error that shows up only then, such as a full
    // disk, is caught by the check below.
    file.close();
    if (!file) {
        throw Error("WriteText: cannot write " + path.string());
    }
}

}  // namespace krvo
