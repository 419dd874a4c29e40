// Shared helpers of the screens that show other players. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace krvo {

class ProfileHelper {
public:
    static constexpr int32_t NAME_LENGTH = 8;
    // A name longer than 8 characters becomes its first 8, trimmed, and "...".
    [[nodiscard]] static std::string CutName(std::string_view name);
};

}  // namespace krvo
