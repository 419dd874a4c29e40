#include "platform/net/JsonScan.h"

#include <algorithm>

namespace platform {

namespace {

// The index just past the string that opens at `at` (a quote), or the end of the text.
size_t SkipString(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

size_t JsonScan::Depth(std::string_view text) {
    size_t depth = 0;
    size_t deepest = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        ++i;
    }
    return deepest;
}

std::optional<std::string> JsonScan::TopLevelString(std::string_view text, std::string_view key) {
    size_t depth = 0;
    // After a top-level member name that equals the key, waiting for its value.
    bool wanted = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = SkipString(text, i);
            const std::string_view body = text.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
            if (depth == 1 && wanted) {
                if (body.find('\\') != std::string_view::npos) {
                    return std::nullopt;
                }
                return std::string(body);
            }
            if (depth == 1) {
                size_t next = end;
                while (next < text.size() && (text[next] == ' ' || text[next] == '\t' ||
                                              text[next] == '\n' || text[next] == '\r')) {
                    ++next;
                }
                // A name is followed by a colon; a value by a comma or the closing brace.
                wanted = next < text.size() && text[next] == ':' && body == key;
            }
            i = end;
            continue;
        }
        if (c == '[' || c == '{') {
            if (depth == 1 && wanted) {
                wanted = false;
            }
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (depth == 1 && wanted && c != ':' && c != ' ' && c != '\t' && c != '\n' &&
                   c != '\r') {
            wanted = false;  // a number, true, false or null
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<std::string> JsonScan::Refusal(std::string_view text, size_t maxBytes,
                                             size_t maxDepth) {
    if (text.size() > maxBytes) {
        return std::to_string(text.size()) + " bytes, over the limit of " +
               std::to_string(maxBytes);
    }
    if (Depth(text) > maxDepth) {
        return "nested deeper than " + std::to_string(maxDepth) + " levels";
    }
    return std::nullopt;
}

}  // namespace platform
