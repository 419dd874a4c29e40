// The typed key/value object that every realtime command carries (also the offline dealer's
// messages). Keys keep their insertion order; putting an existing key replaces its value in
// place. Typed getters read only their exact type: an absent key, or one of another type,
// reads as 0, false or empty. Plain value type: copies are deep, any thread may use its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/realtime/ParamValue.h"

namespace platform {

struct ParamDecodeResult;

class ParamObject {
public:
    using Entry = std::pair<std::string, ParamValue>;

    // Longest key the wire format carries.
    static constexpr size_t MAX_KEY_BYTES = 255;

    ParamObject() = default;

    [[nodiscard]] size_t Size() const { return _entries.size(); }
    [[nodiscard]] bool IsEmpty() const { return _entries.empty(); }
    [[nodiscard]] bool ContainsKey(std::string_view key) const { return Lookup(key) != nullptr; }
    [[nodiscard]] std::vector<std::string> GetKeys() const;
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    // The value under the key, or null when absent. Valid until this object changes.
    [[nodiscard]] const ParamValue* Lookup(std::string_view key) const;
    // The type under the key, or nothing when absent.
    [[nodiscard]] std::optional<ParamType> GetType(std::string_view key) const;
    // The value under the key when it holds exactly T, else null (tells a missing key from a
    // wrong type). Valid until this object changes.
    template <class T>
    [[nodiscard]] const T* Find(std::string_view key) const {
        const ParamValue* value = Lookup(key);
        return value ? value->Find<T>() : nullptr;
    }

    // Puts return *this for chaining. A key must be 1 to MAX_KEY_BYTES bytes (misuse throws).
    ParamObject& Put(std::string_view key, ParamValue value);
    ParamObject& PutNull(std::string_view key) { return Put(key, ParamValue()); }
    ParamObject& PutBool(std::string_view key, bool value) { return Put(key, ParamValue(value)); }
    ParamObject& PutByte(std::string_view key, int8_t value) { return Put(key, ParamValue(value)); }
    ParamObject& PutShort(std::string_view key, int16_t value) {
        return Put(key, ParamValue(value));
    }
    ParamObject& PutInt(std::string_view key, int32_t value) { return Put(key, ParamValue(value)); }
    ParamObject& PutLong(std::string_view key, int64_t value) {
        return Put(key, ParamValue(value));
    }
    ParamObject& PutFloat(std::string_view key, float value) { return Put(key, ParamValue(value)); }
    ParamObject& PutDouble(std::string_view key, double value) {
        return Put(key, ParamValue(value));
    }
    ParamObject& PutUtfString(std::string_view key, std::string value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutBoolArray(std::string_view key, std::vector<bool> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutByteArray(std::string_view key, std::vector<int8_t> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutShortArray(std::string_view key, std::vector<int16_t> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutIntArray(std::string_view key, std::vector<int32_t> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutLongArray(std::string_view key, std::vector<int64_t> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutFloatArray(std::string_view key, std::vector<float> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutDoubleArray(std::string_view key, std::vector<double> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutUtfStringArray(std::string_view key, std::vector<std::string> value) {
        return Put(key, ParamValue(std::move(value)));
    }
    ParamObject& PutParamObject(std::string_view key, ParamObject value);
    // Object arrays and arrays of arrays are ParamArrays of objects or of arrays.
    ParamObject& PutParamArray(std::string_view key, ParamArray value);

    [[nodiscard]] bool IsNull(std::string_view key) const;
    [[nodiscard]] bool GetBool(std::string_view key) const;
    [[nodiscard]] int8_t GetByte(std::string_view key) const;
    [[nodiscard]] int16_t GetShort(std::string_view key) const;
    [[nodiscard]] int32_t GetInt(std::string_view key) const;
    [[nodiscard]] int64_t GetLong(std::string_view key) const;
    [[nodiscard]] float GetFloat(std::string_view key) const;
    [[nodiscard]] double GetDouble(std::string_view key) const;
    // References below stay valid until this object changes; absent keys give a shared empty.
    [[nodiscard]] const std::string& GetUtfString(std::string_view key) const;
    [[nodiscard]] const std::vector<bool>& GetBoolArray(std::string_view key) const;
    [[nodiscard]] const std::vector<int8_t>& GetByteArray(std::string_view key) const;
    [[nodiscard]] const std::vector<int16_t>& GetShortArray(std::string_view key) const;
    [[nodiscard]] const std::vector<int32_t>& GetIntArray(std::string_view key) const;
    [[nodiscard]] const std::vector<int64_t>& GetLongArray(std::string_view key) const;
    [[nodiscard]] const std::vector<float>& GetFloatArray(std::string_view key) const;
    [[nodiscard]] const std::vector<double>& GetDoubleArray(std::string_view key) const;
    [[nodiscard]] const std::vector<std::string>& GetUtfStringArray(std::string_view key) const;
    [[nodiscard]] const ParamObject& GetParamObject(std::string_view key) const;
    [[nodiscard]] const ParamArray& GetParamArray(std::string_view key) const;

    // Wire form (ParamCodec); decoding never throws, see ParamDecodeResult.
    [[nodiscard]] std::vector<uint8_t> ToBinary() const;
    [[nodiscard]] static ParamDecodeResult FromBinary(std::span<const uint8_t> bytes);

    // One-line readable form for debug logs, e.g. {"p": int 2, "c": utf["3S"]}.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const ParamObject& a, const ParamObject& b) {
        return a._entries == b._entries;
    }

private:
    friend class ParamCodec;  // the decoder fills _entries after its own duplicate check

    std::vector<Entry> _entries;
};

}  // namespace platform
