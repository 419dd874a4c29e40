// Turns a parsed JSON object into a plain key/value map: nested objects become maps, arrays
// become lists of their primitive values. Main thread; the result is owned by the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backend/QxData.h"

namespace krvo {

class JObjectExtensions {
public:
    using Primitive = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
    struct Dictionary;
    using Value = std::variant<Primitive, std::vector<Primitive>, std::shared_ptr<Dictionary>>;
    struct Dictionary {
        std::vector<std::pair<std::string, Value>> entries;  // in the object's member order
    };

    // Throws krvo::Error when an array holds objects or arrays, or the value is no object.
    static Dictionary ToDictionary(const Json& object);
};

}  // namespace krvo
