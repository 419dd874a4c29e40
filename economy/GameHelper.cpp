#include "economy/GameHelper.h"

#include <cfenv>
#include <cmath>

namespace krvo {

std::string GameHelper::RoundPercent(float p) {
    float scaled = p * 100.0f;
    if (!std::isfinite(scaled))
        return "0%";
    // nearbyint rounds half to even in the default rounding mode.
    double rounded = std::nearbyint(static_cast<double>(scaled));
    if (rounded == 0.0)
        rounded = 0.0;  // no "-0%"
    return std::to_string(static_cast<long long>(rounded)) + "%";
}

std::string GameHelper::Percent(float p) {
    if (p > 0.0f && p < 0.01f)
        return "1%";
    return RoundPercent(p);
}

}  // namespace krvo
