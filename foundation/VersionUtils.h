// Compares dotted version texts such as "1.0.10". Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace krvo {

class VersionUtils {
public:
    VersionUtils() = delete;

    // 1 when newVersion is higher, -1 when lower, 0 when equal. Pieces compare as whole numbers
    // ("1.10" > "1.9", "1.2" == "1.2.0"); a piece that is not a whole number counts as 0.
    // When either side is absent or empty the two compare as plain texts, absent first.
    [[nodiscard]] static int32_t CompareVersion(std::optional<std::string_view> newVersion,
                                                std::optional<std::string_view> oldVersion);

    // True exactly when newVersion is higher than oldVersion.
    [[nodiscard]] static bool NewVersion(std::optional<std::string_view> newVersion,
                                         std::optional<std::string_view> oldVersion);
};

}  // namespace krvo
