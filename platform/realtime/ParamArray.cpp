/*
 * Reads elements of the ordered list by position and renders the list as text. Each getter goes
 * through At, which turns an index past the end into a null pointer, and hands that to a shared
 * helper along with the wanted type. A bad index and a wrong type therefore end in the same
 * fallback value. Callers who must tell a miss from a stored 0 or empty value ask GetType or Find
 * first.
 */
#include "platform/realtime/ParamArray.h"

#include "platform/realtime/ParamObject.h"

namespace platform {

using detail::RefOrEmpty;
using detail::ValueOr;

// A stored null still has a type, so nullopt means only that the index is out of range.
std::optional<ParamType> ParamArray::GetType(size_t index) const {
    const ParamValue* value = At(index);
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->Type();
}

// Lives here because moving a ParamObject needs its full definition.
ParamArray& ParamArray::AddParamObject(ParamObject value) {
    return Add(ParamValue(std::move(value)));
}

// False past the end: a missing element does not count as null.
bool ParamArray::IsNull(size_t index) const {
    const ParamValue* value = At(index);
    return value != nullptr && value->IsNull();
}

bool ParamArray::GetBool(size_t index) const {
    return ValueOr(At(index), false);
}
// The type is spelled out because a plain 0 would deduce int.
int8_t ParamArray::GetByte(size_t index) const {
    return ValueOr<int8_t>(At(index), 0);
}
int16_t ParamArray::GetShort(size_t index) const {
    return ValueOr<int16_t>(At(index), 0);
}
int32_t ParamArray::GetInt(size_t index) const {
    return ValueOr<int32_t>(At(index), 0);
}
// No widening: an element added with AddInt(5) reads as 0 here.
int64_t ParamArray::GetLong(size_t index) const {
    return ValueOr<int64_t>(At(index), 0);
}
float ParamArray::GetFloat(size_t index) const {
    return ValueOr<float>(At(index), 0.0F);
}
double ParamArray::GetDouble(size_t index) const {
    return ValueOr<double>(At(index), 0.0);
}
// A hit refers into the list's own storage, which a later Add may reallocate.
const std::string& ParamArray::GetUtfString(size_t index) const {
    return RefOrEmpty<std::string>(At(index));
}
const std::vector<bool>& ParamArray::GetBoolArray(size_t index) const {
    return RefOrEmpty<std::vector<bool>>(At(index));
}
const std::vector<int8_t>& ParamArray::GetByteArray(size_t index) const {
    return RefOrEmpty<std::vector<int8_t>>(At(index));
}
const std::vector<int16_t>& ParamArray::GetShortArray(size_t index) const {
    return RefOrEmpty<std::vector<int16_t>>(At(index));
}
const std::vector<int32_t>& ParamArray::GetIntArray(size_t index) const {
    return RefOrEmpty<std::vector<int32_t>>(At(index));
}
const std::vector<int64_t>& ParamArray::GetLongArray(size_t index) const {
    return RefOrEmpty<std::vector<int64_t>>(At(index));
}
const std::vector<float>& ParamArray::GetFloatArray(size_t index) const {
    return RefOrEmpty<std::vector<float>>(At(index));
}
const std::vector<double>& ParamArray::GetDoubleArray(size_t index) const {
    return RefOrEmpty<std::vector<double>>(At(index));
}
const std::vector<std::string>& ParamArray::GetUtfStringArray(size_t index) const {
    return RefOrEmpty<std::vector<std::string>>(At(index));
}
const ParamObject& ParamArray::GetParamObject(size_t index) const {
    return RefOrEmpty<ParamObject>(At(index));
}
// A miss yields an empty array, so GetParamArray(9).GetInt(0) on a shorter list gives 0 without a
// check between.
const ParamArray& ParamArray::GetParamArray(size_t index) const {
    return RefOrEmpty<ParamArray>(At(index));
}

std::string ParamArray::ToString() const {
    std::string out = "[";
    bool first = true;
    for (const ParamValue& item : _items) {
        // The separator goes before every item but the first, so three items get two and an empty
        // list gives "[]".
        if (!first) {
            out += ", ";
        }
        first = false;
        out += item.ToString();
    }
    out += ']';
    return out;
}

}  // namespace platform
