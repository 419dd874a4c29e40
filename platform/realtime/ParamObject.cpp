/*
 * Stores named, typed values in one vector of key and value pairs and finds them by scanning it.
 * Put and Remove change the vector, while the typed getters go through Lookup and then the ValueOr
 * or RefOrEmpty rule, so reading a missing key does not throw. Binary conversion is handed to
 * ParamCodec, and the text form asks each value to print itself, which recurses into nested
 * containers.
 */
#include "platform/realtime/ParamObject.h"

#include "platform/realtime/ParamCodec.h"

#include <algorithm>
#include "platform/engine/Error.h"

namespace platform {

using detail::RefOrEmpty;
using detail::ValueOr;

std::vector<std::string> ParamObject::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Later entries move down one place and keep their order, which operator== depends on, since it
// compares entries position by position. An absent key changes nothing and gives false.
bool ParamObject::Remove(std::string_view key) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [key](const Entry& entry) { return entry.first == key; });
    if (it == _entries.end()) {
        return false;
    }
    _entries.erase(it);
    return true;
}

// Linear search: command objects hold a handful of keys, where a scan beats any index.
const ParamValue* ParamObject::Lookup(std::string_view key) const {
    for (const Entry& entry : _entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::optional<ParamType> ParamObject::GetType(std::string_view key) const {
    const ParamValue* value = Lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->Type();
}

ParamObject& ParamObject::Put(std::string_view key, ParamValue value) {
    // Checked before anything is touched, so a refused put leaves the object as it was. The upper
    // bound follows from the 8-bit key length on the wire: 255 fits, 256 would not.
    if (key.empty() || key.size() > MAX_KEY_BYTES) {
        throw engine::Error("ParamObject: a key must be 1 to 255 bytes, got " +
                            std::to_string(key.size()));
    }
    // This scan is what keeps keys unique. A repeated put may change the type of the value as well
    // as its content.
    for (Entry& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    // Messages carry a few keys: room for four at the first put spares the growth through
    // one, two and four, each a move of every entry.
    if (_entries.empty()) {
        _entries.reserve(4);
    }
    _entries.emplace_back(std::string(key), std::move(value));
    return *this;
}

// The value is taken by copy or move, so even an object put into itself nests a separate copy and
// no cycle arises.
ParamObject& ParamObject::PutParamObject(std::string_view key, ParamObject value) {
    return Put(key, ParamValue(std::move(value)));
}

ParamObject& ParamObject::PutParamArray(std::string_view key, ParamArray value) {
    return Put(key, ParamValue(std::move(value)));
}

bool ParamObject::IsNull(std::string_view key) const {
    const ParamValue* value = Lookup(key);
    return value != nullptr && value->IsNull();
}

// The scalar getters never convert: after PutInt("n", 5), GetLong("n") finds no int64_t and
// returns 0. Use Find or GetType where a stored 0 must be told from a missing key.
bool ParamObject::GetBool(std::string_view key) const {
    return ValueOr(Lookup(key), false);
}
int8_t ParamObject::GetByte(std::string_view key) const {
    return ValueOr<int8_t>(Lookup(key), 0);
}
int16_t ParamObject::GetShort(std::string_view key) const {
    return ValueOr<int16_t>(Lookup(key), 0);
}
int32_t ParamObject::GetInt(std::string_view key) const {
    return ValueOr<int32_t>(Lookup(key), 0);
}
int64_t ParamObject::GetLong(std::string_view key) const {
    return ValueOr<int64_t>(Lookup(key), 0);
}
float ParamObject::GetFloat(std::string_view key) const {
    return ValueOr<float>(Lookup(key), 0.0F);
}
double ParamObject::GetDouble(std::string_view key) const {
    return ValueOr<double>(Lookup(key), 0.0);
}
// A miss returns a static empty instance, one for each type. A hit points into _entries, so a
// later Put or Remove can leave the reference dangling.
const std::string& ParamObject::GetUtfString(std::string_view key) const {
    return RefOrEmpty<std::string>(Lookup(key));
}
const std::vector<bool>& ParamObject::GetBoolArray(std::string_view key) const {
    return RefOrEmpty<std::vector<bool>>(Lookup(key));
}
const std::vector<int8_t>& ParamObject::GetByteArray(std::string_view key) const {
    return RefOrEmpty<std::vector<int8_t>>(Lookup(key));
}
const std::vector<int16_t>& ParamObject::GetShortArray(std::string_view key) const {
    return RefOrEmpty<std::vector<int16_t>>(Lookup(key));
}
const std::vector<int32_t>& ParamObject::GetIntArray(std::string_view key) const {
    return RefOrEmpty<std::vector<int32_t>>(Lookup(key));
}
const std::vector<int64_t>& ParamObject::GetLongArray(std::string_view key) const {
    return RefOrEmpty<std::vector<int64_t>>(Lookup(key));
}
const std::vector<float>& ParamObject::GetFloatArray(std::string_view key) const {
    return RefOrEmpty<std::vector<float>>(Lookup(key));
}
const std::vector<double>& ParamObject::GetDoubleArray(std::string_view key) const {
    return RefOrEmpty<std::vector<double>>(Lookup(key));
}
const std::vector<std::string>& ParamObject::GetUtfStringArray(std::string_view key) const {
    return RefOrEmpty<std::vector<std::string>>(Lookup(key));
}
const ParamObject& ParamObject::GetParamObject(std::string_view key) const {
    return RefOrEmpty<ParamObject>(Lookup(key));
}
const ParamArray& ParamObject::GetParamArray(std::string_view key) const {
    return RefOrEmpty<ParamArray>(Lookup(key));
}

std::vector<uint8_t> ParamObject::ToBinary() const {
    return ParamCodec::Encode(*this);
}

ParamDecodeResult ParamObject::FromBinary(std::span<const uint8_t> bytes) {
    return ParamCodec::Decode(bytes);
}

// An Int 1 under a and a null under b give {"a": int 1, "b": null}; an empty object gives {}.
std::string ParamObject::ToString() const {
    std::string out = "{";
    bool first = true;
    for (const Entry& entry : _entries) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += '"';
        out += entry.first;
        out += "\": ";
        out += entry.second.ToString();
    }
    out += '}';
    return out;
}

}  // namespace platform
