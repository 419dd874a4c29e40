// Text helpers that count Unicode code points as characters, so no cut splits a character.
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace krvo {

class StringUtils {
public:
    StringUtils() = delete;

    // A text longer than length characters becomes its first length characters, trimmed of
    // white space at both ends, followed by "..."; a shorter one comes back unchanged.
    // Throws krvo::Error when length is negative.
    [[nodiscard]] static std::string CutString(std::string_view text, int32_t length);

    // The text with count characters from start replaced by replacement.
    // Throws krvo::Error when the range does not lie within the text.
    [[nodiscard]] static std::string Replace(std::string_view text, int32_t start, int32_t count,
                                             std::string_view replacement);
};

}  // namespace krvo
