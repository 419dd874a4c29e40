// Small text helpers of the economy screens. Pure; any thread.
#pragma once

#include <string>

namespace krvo {

class GameHelper {
public:
    // "1%" for 0 < p < 0.01; else p x 100 (32-bit product) rounded half to even, then "%".
    [[nodiscard]] static std::string Percent(float p);
    // p x 100 (32-bit product) rounded half to even, then "%", without the 1 % floor.
    [[nodiscard]] static std::string RoundPercent(float p);
};

}  // namespace krvo
