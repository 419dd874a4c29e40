// Numbers as the app shows them: the "N0" format of the invariant culture ("," every three
// digits, no decimals) in both languages. Any thread; pure functions.
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class NumberFormat {
public:
    [[nodiscard]] static std::string N0(int64_t value);
    // Rounded half away from zero first, as "N0" does; values beyond the 64-bit range are
    // clamped to it, NaN shows as "NaN".
    [[nodiscard]] static std::string N0(double value);
};

}  // namespace krvo
