// Linear scans over JSON text that build nothing, so that text from outside can be measured and
// refused before a parser builds a tree from it: how deep it nests, and one top-level string
// member (to answer the request a refused reply was meant for). Pure; any thread. Text that is
// not JSON gives some answer and never fails; the parser then refuses it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class JsonScan {
public:
    // The deepest nesting of arrays and objects, strings skipped ("[[1]]" is 2).
    [[nodiscard]] static size_t Depth(std::string_view text);
    // The value of the member `key` of the top-level object when it is a string without
    // escapes; none otherwise.
    [[nodiscard]] static std::optional<std::string> TopLevelString(std::string_view text,
                                                                   std::string_view key);
    // Why text is refused (longer than maxBytes, nesting deeper than maxDepth), or none.
    [[nodiscard]] static std::optional<std::string> Refusal(std::string_view text, size_t maxBytes,
                                                            size_t maxDepth);
};

}  // namespace platform
