// The console's reading of typed numbers and names: whole numbers as the fields hold them
// (blanks around and one sign allowed, nothing else), and blank trimming. Any thread; pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krvo {

class BO_Parse {
public:
    BO_Parse() = delete;

    // None when the text is not one whole number within the type's range.
    [[nodiscard]] static std::optional<int64_t> Int64(std::string_view text);
    [[nodiscard]] static std::optional<int32_t> Int32(std::string_view text);
    [[nodiscard]] static std::string Trim(std::string_view text);
    // Characters as the fields count them (code points).
    [[nodiscard]] static size_t Length(std::string_view text);
};

}  // namespace krvo
