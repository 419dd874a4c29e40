/*
 * Implements copying, comparison and printing for the variant behind a parameter value. Each
 * operation visits the held alternative and treats three groups apart: boxed containers are
 * followed through their pointer, floating-point data is compared by its bits, and the rest uses
 * the ordinary operators. Containers hold values in turn, so copying, comparing and printing
 * recurse through the whole tree.
 */
#include "platform/realtime/ParamValue.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "platform/realtime/ParamArray.h"
#include "platform/realtime/ParamObject.h"

namespace platform {

namespace {

// A unique_ptr cannot be copied, so for a boxed container a new box is made from the content. That
// copies the container's own values, which come back here for the next level.
ParamValue::Storage DeepCopy(const ParamValue::Storage& source) {
    return std::visit(
        [](const auto& v) -> ParamValue::Storage {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::unique_ptr<ParamArray>> ||
                          std::is_same_v<V, std::unique_ptr<ParamObject>>) {
                return std::make_unique<typename V::element_type>(*v);
            } else {
                return v;
            }
        },
        source);
}

// The ordinary == would call NaN unequal to itself and 0.0 equal to -0.0. As bits, 0.0F is
// 0x00000000 and -0.0F is 0x80000000, so they differ.
template <class F>
bool SameBits(F a, F b) {
    if constexpr (sizeof(F) == 4) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    } else {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
}

template <class F>
bool SameBits(const std::vector<F>& a, const std::vector<F>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[(c >> 4) & 0xf];
            out += HEX[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

template <class T>
void AppendScalar(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendQuoted(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // number of that type, so 0.1F prints as 0.1. That text fits the buffer for float and
        // double.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        out.append(buffer, result.ptr);
    } else {
        out += std::to_string(static_cast<int64_t>(v));
    }
}

}  // namespace

const char* ParamTypeName(ParamType type) {
    switch (type) {
        case ParamType::Null:
            return "null";
        case ParamType::Bool:
            return "bool";
        case ParamType::Byte:
            return "byte";
        case ParamType::Short:
            return "short";
        case ParamType::Int:
            return "int";
        case ParamType::Long:
            return "long";
        case ParamType::Float:
            return "float";
        case ParamType::Double:
            return "double";
        case ParamType::UtfString:
            return "utf";
        case ParamType::BoolArray:
            return "bool[]";
        case ParamType::ByteArray:
            return "byte[]";
        case ParamType::ShortArray:
            return "short[]";
        case ParamType::IntArray:
            return "int[]";
        case ParamType::LongArray:
            return "long[]";
        case ParamType::FloatArray:
            return "float[]";
        case ParamType::DoubleArray:
            return "double[]";
        case ParamType::UtfStringArray:
            return "utf[]";
        case ParamType::ParamArray:
            return "array";
        case ParamType::ParamObject:
            return "object";
    }
    // Reached only by a number outside the enum, such as one cast from a raw byte.
    return "unknown";
}

ParamValue::ParamValue(const ParamValue& other) : _value(DeepCopy(other._value)) {}

// A container that is moved from keeps its type index but has an empty box, so such a value may
// only be assigned to or destroyed.
ParamValue::ParamValue(ParamValue&& other) noexcept = default;

ParamValue& ParamValue::operator=(const ParamValue& other) {
    if (this != &other) {
        // The copy is complete before the old content is released, so a value can be assigned from
        // one nested inside itself, and a failed allocation leaves it unchanged.
        _value = DeepCopy(other._value);
    }
    return *this;
}

ParamValue& ParamValue::operator=(ParamValue&& other) noexcept = default;

ParamValue::~ParamValue() = default;

bool operator==(const ParamValue& a, const ParamValue& b) {
    if (a._value.index() != b._value.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& left) {
            using V = std::decay_t<decltype(left)>;
            // Cannot throw, because the indexes were found equal above. That check also keeps an
            // Int 5 different from a Long 5.
            const V& right = std::get<V>(b._value);
            if constexpr (std::is_same_v<V, std::unique_ptr<ParamArray>> ||
                          std::is_same_v<V, std::unique_ptr<ParamObject>>) {
                // Compares the contents; comparing the pointers would only tell whether both are
                // the same box.
                return *left == *right;
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double> ||
                                 std::is_same_v<V, std::vector<float>> ||
                                 std::is_same_v<V, std::vector<double>>) {
                return SameBits(left, right);
            } else {
                return left == right;
            }
        },
        a._value);
}

// The type name comes first and the content follows: a string gives utf "3S", an array of two ints
// gives int[][1, 2], and a null is just its type name.
std::string ParamValue::ToString() const {
    std::string out = ParamTypeName(Type());
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
            } else if constexpr (std::is_same_v<V, std::unique_ptr<ParamArray>> ||
                                 std::is_same_v<V, std::unique_ptr<ParamObject>>) {
                out += ' ';
                out += v->ToString();
            } else if constexpr (requires {
                                     v.size();
                                     typename V::value_type;
                                 } &&
                                 !std::is_same_v<V, std::string>) {
                // Vectors land here because they have size() and value_type. A std::string has
                // both too and is excluded, or it would print as a list of characters.
                out += '[';
                bool first = true;
                for (const auto& item : v) {
                    if (!first) {
                        out += ", ";
                    }
                    first = false;
                    // The cast matters for vector<bool>, whose elements may arrive as proxy
                    // objects: AppendScalar has to see a real bool to print true or false.
                    AppendScalar(out, static_cast<typename V::value_type>(item));
                }
                out += ']';
            } else {
                out += ' ';
                AppendScalar(out, v);
            }
        },
        _value);
    return out;
}

}  // namespace platform
