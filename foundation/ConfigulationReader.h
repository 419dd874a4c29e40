// Reads text of "key = value" lines into a map with typed lookups. Main thread only; a plain
// value.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Log.h"

namespace krvo {

class ConfigulationReader {
public:
    // Empties the map, then adds each line that holds exactly one "=" (key and value trimmed).
    // A key given twice ends the reading with "Read Config Error: ..." in the log; the keys read
    // before it stay.
    void LoadConfig(std::string_view confData);

    // The value converted to T (int32_t, int64_t, float, double, bool or std::string). A missing
    // key logs "The key is not exists" and gives T{}; a value that does not convert to T logs an
    // error and gives T{}.
    template <class T>
    [[nodiscard]] T GetValue(std::string_view key) const;

    [[nodiscard]] bool CheckAllKeys(const std::vector<std::string>& keys) const;

private:
    static void LogUnconvertible(std::string_view key, std::string_view kind);
    std::map<std::string, std::string, std::less<>> _list;
};

template <class T>
T ConfigulationReader::GetValue(std::string_view key) const {
    auto it = _list.find(key);
    if (it == _list.end()) {
        engine::Log::Error("The key is not exists");
        return T{};
    }
    const std::string& text = it->second;
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        std::string lower;
        for (char c : text) {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        if (lower == "true" || lower == "false") {
            return lower == "true";
        }
        LogUnconvertible(key, "a boolean");
        return false;
    } else {
        static_assert(std::is_arithmetic_v<T>, "GetValue: numbers, bool or std::string");
        T value{};
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') {
            ++first;
        }
        auto [end, error] = std::from_chars(first, last, value);
        if (text.empty() || error != std::errc() || end != last) {
            LogUnconvertible(key, std::is_integral_v<T> ? "an integer" : "a number");
            return T{};
        }
        return value;
    }
}

}  // namespace krvo
