/*
 * Answers share requests with a preset result, logging and recording each offer before its
 * callback runs, so the callback can already read it. An empty callback is skipped.
 */
#include "platform/services/ShareSheet.h"

#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace platform {

void LocalShareSheet::ShareText(const std::string& text,
                                std::function<void(bool shared)> callback) {
    engine::Log::Info("[ShareSheet] share: " + text + (_answer ? " (shared)" : " (not shared)"));
    _texts.push_back(text);
    if (callback) {
        callback(_answer);
    }
}

void LocalShareSheet::SharePicture(const SharedPicture& picture,
                                   std::function<void(bool shared)> callback) {
    std::ifstream in(picture.file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly and leave the stream state as opening set it. A file
    // that fails to open gives zero bytes and a false answer; an empty file that opens still
    // counts as readable.
    const bool readable = static_cast<bool>(in) || in.eof();
    engine::Log::Info("[ShareSheet] share a picture (" + picture.mimeType + ", " +
                      std::to_string(bytes.size()) + " bytes): " + picture.text +
                      (_answer && readable ? " (shared)" : " (not shared)"));
    _pictures.push_back({picture, bytes});
    if (callback) {
        callback(_answer && readable);
    }
}

}  // namespace platform
