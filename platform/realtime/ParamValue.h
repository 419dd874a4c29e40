// One value of a realtime parameter object: a closed set of wire types, each kept apart
// (an int never reads as a long, a float never as a double). Plain value type: copies are
// deep, any thread may use its own copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class ParamObject;
class ParamArray;

// The numbers are also the wire tags of the codec: never renumber.
enum class ParamType : uint8_t {
    Null = 0,
    Bool = 1,
    Byte = 2,
    Short = 3,
    Int = 4,
    Long = 5,
    Float = 6,
    Double = 7,
    UtfString = 8,
    BoolArray = 9,
    ByteArray = 10,
    ShortArray = 11,
    IntArray = 12,
    LongArray = 13,
    FloatArray = 14,
    DoubleArray = 15,
    UtfStringArray = 16,
    ParamArray = 17,
    ParamObject = 18,
};

inline constexpr uint8_t PARAM_TYPE_COUNT = 19;

[[nodiscard]] const char* ParamTypeName(ParamType type);

class ParamValue {
public:
    // Index order equals ParamType. Nested containers are boxed so that the type can hold
    // itself; the box is never null.
    using Storage =
        std::variant<std::monostate, bool, int8_t, int16_t, int32_t, int64_t, float, double,
                     std::string, std::vector<bool>, std::vector<int8_t>, std::vector<int16_t>,
                     std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                     std::vector<double>, std::vector<std::string>,
                     std::unique_ptr<platform::ParamArray>, std::unique_ptr<platform::ParamObject>>;

    // True for the C++ types a value can hold (ParamObject and ParamArray stand for their box).
    template <class T>
    static constexpr bool IS_ALTERNATIVE =
        std::is_same_v<T, bool> || std::is_same_v<T, int8_t> || std::is_same_v<T, int16_t> ||
        std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
        std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, std::vector<int8_t>> ||
        std::is_same_v<T, std::vector<int16_t>> || std::is_same_v<T, std::vector<int32_t>> ||
        std::is_same_v<T, std::vector<int64_t>> || std::is_same_v<T, std::vector<float>> ||
        std::is_same_v<T, std::vector<double>> || std::is_same_v<T, std::vector<std::string>> ||
        std::is_same_v<T, platform::ParamArray> || std::is_same_v<T, platform::ParamObject>;

    ParamValue() = default;  // null
    ParamValue(const ParamValue& other);
    ParamValue(ParamValue&& other) noexcept;
    ParamValue& operator=(const ParamValue& other);
    ParamValue& operator=(ParamValue&& other) noexcept;
    ~ParamValue();

    // Exact types only: ParamValue(int32_t{5}) is an Int, ParamValue(int64_t{5}) a Long.
    template <class T>
    requires IS_ALTERNATIVE<std::remove_cvref_t<T>>
    explicit ParamValue(T&& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, platform::ParamArray> ||
                      std::is_same_v<V, platform::ParamObject>) {
            _value = std::make_unique<V>(std::forward<T>(value));
        } else {
            _value.template emplace<V>(std::forward<T>(value));
        }
    }
    explicit ParamValue(const char* text) : _value(std::string(text)) {}

    [[nodiscard]] ParamType Type() const { return static_cast<ParamType>(_value.index()); }
    [[nodiscard]] bool IsNull() const { return _value.index() == 0; }

    // The held value when it is exactly of type T, else null. Valid while this value lives
    // unchanged.
    template <class T>
    requires IS_ALTERNATIVE<T>
    [[nodiscard]] const T* Find() const {
        if constexpr (std::is_same_v<T, platform::ParamArray> ||
                      std::is_same_v<T, platform::ParamObject>) {
            auto* box = std::get_if<std::unique_ptr<T>>(&_value);
            return box ? box->get() : nullptr;
        } else {
            return std::get_if<T>(&_value);
        }
    }

    [[nodiscard]] const Storage& Raw() const { return _value; }

    // Readable form for debug logs: the type name and the value, e.g. "int 3".
    [[nodiscard]] std::string ToString() const;

    // Structural equality; floating-point values compare by their bits, so NaN equals the
    // same NaN and -0.0 differs from 0.0 (what a round trip must preserve).
    friend bool operator==(const ParamValue& a, const ParamValue& b);

private:
    friend class ParamCodec;  // the decoder builds values in place

    Storage _value;
};

namespace detail {

// The getters' shared rule: the exact type or the type's zero/empty value.
template <class T>
T ValueOr(const ParamValue* value, T fallback) {
    const T* found = value ? value->Find<T>() : nullptr;
    return found ? *found : fallback;
}

template <class T>
const T& RefOrEmpty(const ParamValue* value) {
    static const T EMPTY{};
    const T* found = value ? value->Find<T>() : nullptr;
    return found ? *found : EMPTY;
}

}  // namespace detail

}  // namespace platform

// The boxed containers must be complete wherever a ParamValue is destroyed or copied.
#include "platform/realtime/ParamArray.h"   // IWYU pragma: export
#include "platform/realtime/ParamObject.h"  // IWYU pragma: export
