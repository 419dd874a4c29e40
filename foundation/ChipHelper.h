// The one way chip and gem amounts are shown: in full with "N0" group separators, or shortened
// with the localised words for billion and million. Main thread only (it reads the
// localisation table).
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class ChipHelper {
public:
    // Full below one billion; else billions, the word, and the millions in three digits
    // ("1 B 050"), or a trailing space when the millions part is 0.
    [[nodiscard]] static std::string FormatChip(int64_t chip);
    // Full below one million; whole millions and the word (with a trailing space) below one
    // billion; else as FormatChip.
    [[nodiscard]] static std::string FormatChip3(int64_t chip);
    [[nodiscard]] static std::string FormatFullChip(int64_t chip);
    [[nodiscard]] static std::string FormatGem(int64_t gem);
};

}  // namespace krvo
