/*
 * Walks a JSON object member by member and recurses into nested objects, while array elements go
 * through ToPrimitive, which throws on anything nested. An error at any depth therefore ends the
 * whole conversion without a result.
 */
#include "backend/JObjectExtensions.h"

#include "foundation/Error.h"

namespace krvo {
namespace {

JObjectExtensions::Primitive ToPrimitive(const Json& v) {
    if (v.is_null())
        return nullptr;
    if (v.is_boolean())
        return v.get<bool>();
    // Must come before is_number, which is also true for integers: 7 becomes an int64_t and 7.5 a
    // double, whereas the other order would make both doubles.
    if (v.is_number_integer())
        return v.get<int64_t>();
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return v.get<std::string>();
    throw Error("JObjectExtensions: an array holds an object or an array");
}

}  // namespace

JObjectExtensions::Dictionary JObjectExtensions::ToDictionary(const Json& object) {
    if (!object.is_object())
        throw Error("JObjectExtensions: not an object");
    Dictionary out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json& v = it.value();
        if (v.is_array()) {
            std::vector<Primitive> list;
            for (const auto& element : v)
                list.push_back(ToPrimitive(element));
            out.entries.emplace_back(it.key(), std::move(list));
        } else if (v.is_object()) {
            out.entries.emplace_back(it.key(), std::make_shared<Dictionary>(ToDictionary(v)));
        } else {
            out.entries.emplace_back(it.key(), ToPrimitive(v));
        }
    }
    return out;
}

}  // namespace krvo
