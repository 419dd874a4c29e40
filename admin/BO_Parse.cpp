/*
 * Turns typed text into whole numbers and measures its length. Both number readers share one path:
 * Int32 relies on Int64, which trims, handles the sign and then requires the whole rest to be
 * digits.
 */
#include "admin/BO_Parse.h"

#include <charconv>
#include <limits>

namespace krvo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string BO_Parse::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::optional<int64_t> BO_Parse::Int64(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        // std::from_chars accepts a minus but not a plus, so the plus is removed by hand. The
        // check below keeps "+-5" from then being read as -5.
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12a" leaves stop before end and
    // is refused; a number too large for 64 bits sets error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> BO_Parse::Int32(std::string_view text) {
    const std::optional<int64_t> wide = Int64(text);
    // 3000000000 fits the wide read but not 32 bits, so it gives none instead of a wrapped value.
    if (!wide || *wide < std::numeric_limits<int32_t>::min() ||
        *wide > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*wide);
}

size_t BO_Parse::Length(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        // In UTF-8 the bytes after a character's first have 10 as their top bits and are not
        // counted, so "é", two bytes, counts as 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace krvo
