// Reads loosely typed JSON values into typed arrays: numbers and texts convert into each other
// where the value allows it. Any thread; results belong to the caller.
#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Error.h"

namespace krvo {

class JSONHelper {
public:
    // The shape into which a top-level JSON array is read: the array under "items".
    template <class T>
    struct Wrapper {
        std::vector<T> items;
    };

    // Each value of the list converted to T, in order. Throws krvo::Error naming the index of
    // a value that does not convert (an object, a text that is no number, a number out of
    // range).
    template <class T>
    [[nodiscard]] static std::vector<T> GetArray(const nlohmann::json& data) {
        if (!data.is_array()) {
            throw Error("JSONHelper.GetArray: not a list");
        }
        std::vector<T> result;
        result.reserve(data.size());
        for (size_t index = 0; index < data.size(); ++index) {
            result.push_back(Convert<T>(data[index], index));
        }
        return result;
    }

private:
    template <class T>
    static T Convert(const nlohmann::json& value, size_t index) {
        const auto fail = [index](const char* why) {
            return Error("JSONHelper.GetArray: value " + std::to_string(index) + " " + why);
        };
        if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) {
                return value.get<std::string>();
            }
            if (value.is_number() || value.is_boolean()) {
                return value.dump();
            }
            throw fail("is not a text or a number");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) {
                return value.get<bool>();
            }
            throw fail("is not a boolean");
        } else {
            static_assert(std::is_arithmetic_v<T>, "GetArray converts to numbers, bool or text");
            if (value.is_string()) {
                const std::string text = value.get<std::string>();
                T parsed{};
                const auto [end, error] =
                    std::from_chars(text.data(), text.data() + text.size(), parsed);
                if (error != std::errc() || end != text.data() + text.size()) {
                    throw fail("is a text that is no number of that kind");
                }
                return parsed;
            }
            if (!value.is_number()) {
                throw fail("is not a number");
            }
            if constexpr (std::is_integral_v<T>) {
                if (value.is_number_float()) {
                    throw fail("is not a whole number");
                }
                if (value.is_number_unsigned()) {
                    const auto number = value.get<uint64_t>();
                    if (number > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                        throw fail("is out of range");
                    }
                    return static_cast<T>(number);
                }
                const auto number = value.get<int64_t>();
                if (number < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    (number > 0 && static_cast<uint64_t>(number) >
                                       static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                    throw fail("is out of range");
                }
                return static_cast<T>(number);
            } else {
                return static_cast<T>(value.get<double>());
            }
        }
    }
};

}  // namespace krvo
