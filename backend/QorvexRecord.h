// The one mapping between typed records and JSON objects, used by QorvexHelper::ConvertTo and
// by the storage records. A record declares its members once, as a field table:
//
//     struct Experience {
//         int32_t level = 0;
//         static constexpr auto Fields() {
//             return std::tuple{RecordField("level", &Experience::level)};
//         }
//     };
//
// Reading matches member names case-insensitively (an exact match wins), keeps the default of
// a field whose member is missing or null, and ignores members the record lacks. A member of
// the wrong kind throws krvo::Error naming the path ("appConfig.variants[1].bets[0]: expected
// an integer"); integers accept whole floating values ("5.0"), since 32-bit float attributes
// arrive written so. Writing puts the fields in table order and leaves out empty optionals.
// Pure functions; any thread.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/Error.h"

namespace krvo {

using Json = nlohmann::ordered_json;

template <class R, class V>
struct RecordField {
    const char* name;
    V R::*member;
    constexpr RecordField(const char* n, V R::*m) : name(n), member(m) {}
};

template <class T>
concept QorvexRecordType = requires {
    T::Fields();
};

// A JSON object read as ordered (key, value) pairs: member order is part of the data (the
// gift list is listed in the order of its object's members).
template <class V>
struct ObjectMap {
    std::vector<std::pair<std::string, V>> entries;

    [[nodiscard]] const V* Find(std::string_view key) const {
        for (const auto& [k, v] : entries)
            if (k == key)
                return &v;
        return nullptr;
    }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    [[nodiscard]] size_t size() const { return entries.size(); }
};

namespace record {

// The member whose name matches case-insensitively (an exact match first), or null.
const Json* FindMember(const Json& object, std::string_view name);

// Where a value sits: a chain on the stack, spelled out only when reading fails, so that a
// read that succeeds builds no text.
struct Path {
    const Path* parent = nullptr;
    std::string_view name;  // a member, or the prefix at the top
    size_t index = 0;
    bool isIndex = false;

    [[nodiscard]] Path Member(std::string_view member) const { return Path{this, member}; }
    [[nodiscard]] Path Index(size_t i) const { return Path{this, {}, i, true}; }
    [[nodiscard]] std::string Text() const;
};

[[noreturn]] void Fail(const Path& path, std::string_view expected, const Json& got);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsObjectMap : std::false_type {};
template <class T>
struct IsObjectMap<ObjectMap<T>> : std::true_type {};

template <class T>
void Read(const Json& value, T& out, const Path& path);

template <QorvexRecordType T>
void ReadRecord(const Json& object, T& out, const Path& path) {
    if (!object.is_object())
        Fail(path, "an object", object);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const Json* member = FindMember(object, field.name);
                    if (member && !member->is_null())
                        Read(*member, out.*(field.member), path.Member(field.name));
                }(),
                ...);
        },
        T::Fields());
}

template <class T>
void Read(const Json& value, T& out, const Path& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            Fail(path, "a boolean", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (value.is_number_integer() || value.is_number_unsigned()) {
            if (value.is_number_unsigned()) {
                auto v = value.get<uint64_t>();
                if (v > static_cast<uint64_t>(L::max()))
                    Fail(path, "a smaller integer", value);
                out = static_cast<T>(v);
            } else {
                auto v = value.get<int64_t>();
                if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
                    Fail(path, "a smaller integer", value);
                out = static_cast<T>(v);
            }
        } else if (value.is_number_float()) {
            double v = value.get<double>();
            // As doubles the range is [lo, hi): 2^63 itself does not fit an int64.
            constexpr double lo = static_cast<double>(L::min());
            constexpr double hi = L::is_signed ? -lo : 2.0 * static_cast<double>(L::max() / 2 + 1);
            if (!std::isfinite(v) || v != std::floor(v) || v < lo || v >= hi)
                Fail(path, "an integer", value);
            out = static_cast<T>(v);
        } else {
            Fail(path, "an integer", value);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number())
            Fail(path, "a number", value);
        out = static_cast<T>(value.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            Fail(path, "a string", value);
        out = value.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        Read(value, inner, path);
        out = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array())
            Fail(path, "a list", value);
        T list;
        list.reserve(value.size());
        size_t i = 0;
        for (const auto& element : value) {
            typename T::value_type item{};
            // A null element keeps the element's default, like a missing member.
            if (!element.is_null())
                Read(element, item, path.Index(i));
            list.push_back(std::move(item));
            ++i;
        }
        out = std::move(list);
    } else if constexpr (IsObjectMap<T>::value) {
        if (!value.is_object())
            Fail(path, "an object", value);
        T map;
        map.entries.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename decltype(map.entries)::value_type entry{it.key(), {}};
            if (!it.value().is_null())
                Read(it.value(), entry.second, path.Member(it.key()));
            map.entries.push_back(std::move(entry));
        }
        out = std::move(map);
    } else {
        static_assert(QorvexRecordType<T>, "a record field must be a value, list or record");
        ReadRecord(value, out, path);
    }
}

template <class T>
Json Write(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json();
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(Write(element));
        return array;
    } else if constexpr (IsObjectMap<T>::value) {
        Json object = Json::object();
        for (const auto& [k, v] : value.entries)
            object[k] = Write(v);
        return object;
    } else if constexpr (QorvexRecordType<T>) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        const auto& member = value.*(field.member);
                        if constexpr (IsOptional<std::decay_t<decltype(member)>>::value) {
                            if (!member)
                                return;
                        }
                        object[field.name] = Write(member);
                    }(),
                    ...);
            },
            T::Fields());
        return object;
    } else {
        return Json(value);
    }
}

}  // namespace record

// The record read from an object; throws krvo::Error naming the bad member.
template <QorvexRecordType T>
T ReadRecord(const Json& object, std::string_view path = {}) {
    T out{};
    record::ReadRecord(object, out, record::Path{nullptr, path});
    return out;
}

template <QorvexRecordType T>
Json WriteRecord(const T& value) {
    return record::Write(value);
}

// Found by nlohmann's get<T>() and by StorageManager through argument-dependent lookup.
template <QorvexRecordType T>
void from_json(const Json& json, T& out) {
    out = T{};
    record::ReadRecord(json, out, record::Path{});
}

template <QorvexRecordType T>
void to_json(Json& json, const T& value) {
    json = record::Write(value);
}

}  // namespace krvo
