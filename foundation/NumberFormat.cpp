#include "foundation/NumberFormat.h"

#include <cmath>
#include <limits>

namespace krvo {

std::string NumberFormat::N0(int64_t value) {
    // The magnitude as unsigned, so that the most negative value has one too.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) {
        out += '-';
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::string NumberFormat::N0(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    double rounded = std::round(value);
    // 2^63 as a double: the first value past the 64-bit range.
    constexpr double kLimit = 9223372036854775808.0;
    if (rounded >= kLimit) {
        return N0(std::numeric_limits<int64_t>::max());
    }
    if (rounded < -kLimit) {
        return N0(std::numeric_limits<int64_t>::min());
    }
    return N0(static_cast<int64_t>(rounded));
}

}  // namespace krvo
