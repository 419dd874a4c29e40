/*
 * Both functions check their numbers first, then join pieces that the engine's text helpers
 * measure and cut in code points.
 */
#include "foundation/StringUtils.h"

#include "foundation/Error.h"
#include "platform/engine/Text.h"

namespace krvo {

std::string StringUtils::CutString(std::string_view text, int32_t length) {
    if (length < 0) {
        throw Error("CutString: length " + std::to_string(length) + " is negative");
    }
    const auto limit = static_cast<size_t>(length);
    if (engine::text::CodePointCount(text) <= limit) {
        return std::string(text);
    }
    // Trimming comes before the dots, so CutString("Hello world", 6) gives "Hello..." without a
    // gap. The dots are added on top of the limit.
    return engine::text::Trim(engine::text::Left(text, limit)) + "...";
}

std::string StringUtils::Replace(std::string_view text, int32_t start, int32_t count,
                                 std::string_view replacement) {
    const size_t size = engine::text::CodePointCount(text);
    // The sign tests come first because a negative number would turn into a huge size_t. Adding as
    // size_t keeps two large int32_t values from overflowing.
    if (start < 0 || count < 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > size) {
        throw Error("Replace: characters " + std::to_string(start) + " to " +
                    std::to_string(int64_t{start} + count) + " are outside a text of " +
                    std::to_string(size));
    }
    const auto from = static_cast<size_t>(start);
    const auto length = static_cast<size_t>(count);
    std::string result = engine::text::Left(text, from);
    result.append(replacement);
    result.append(engine::text::Substr(text, from + length));
    return result;
}

}  // namespace krvo
