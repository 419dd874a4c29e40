// Cuts text that a peer chose (a command name, a request class) before it goes into a log line,
// so that a flood of long names cannot fill the disk. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

// The text itself when it is at most maxBytes long; otherwise its start, cut on a UTF-8
// boundary, and how long it really was.
inline std::string LogText(std::string_view text, size_t maxBytes = 120) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace devserver
