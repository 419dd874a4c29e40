// An ordered list of parameter values of any types, for object arrays and arrays of arrays
// (the typed arrays of one element type live directly in ParamValue). Typed getters read only
// their exact type: an index out of range, or of another type, reads as 0, false or empty.
// Plain value type: copies are deep, any thread may use its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/ParamValue.h"

namespace platform {

class ParamArray {
public:
    ParamArray() = default;

    [[nodiscard]] size_t Size() const { return _items.size(); }
    [[nodiscard]] bool IsEmpty() const { return _items.empty(); }
    [[nodiscard]] const std::vector<ParamValue>& Items() const { return _items; }
    void Clear() { _items.clear(); }

    // The element at index, or null when out of range. Valid until this array changes.
    [[nodiscard]] const ParamValue* At(size_t index) const {
        return index < _items.size() ? &_items[index] : nullptr;
    }
    [[nodiscard]] std::optional<ParamType> GetType(size_t index) const;
    template <class T>
    [[nodiscard]] const T* Find(size_t index) const {
        const ParamValue* value = At(index);
        return value ? value->Find<T>() : nullptr;
    }

    // Adds return *this for chaining.
    ParamArray& Add(ParamValue value) {
        if (_items.empty()) {
            _items.reserve(4);  // arrays of seats and records: spares the growth through 1, 2
        }
        _items.push_back(std::move(value));
        return *this;
    }
    ParamArray& AddNull() { return Add(ParamValue()); }
    ParamArray& AddBool(bool value) { return Add(ParamValue(value)); }
    ParamArray& AddByte(int8_t value) { return Add(ParamValue(value)); }
    ParamArray& AddShort(int16_t value) { return Add(ParamValue(value)); }
    ParamArray& AddInt(int32_t value) { return Add(ParamValue(value)); }
    ParamArray& AddLong(int64_t value) { return Add(ParamValue(value)); }
    ParamArray& AddFloat(float value) { return Add(ParamValue(value)); }
    ParamArray& AddDouble(double value) { return Add(ParamValue(value)); }
    ParamArray& AddUtfString(std::string value) { return Add(ParamValue(std::move(value))); }
    ParamArray& AddBoolArray(std::vector<bool> value) { return Add(ParamValue(std::move(value))); }
    ParamArray& AddByteArray(std::vector<int8_t> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddShortArray(std::vector<int16_t> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddIntArray(std::vector<int32_t> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddLongArray(std::vector<int64_t> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddFloatArray(std::vector<float> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddDoubleArray(std::vector<double> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddUtfStringArray(std::vector<std::string> value) {
        return Add(ParamValue(std::move(value)));
    }
    ParamArray& AddParamObject(ParamObject value);
    ParamArray& AddParamArray(ParamArray value) { return Add(ParamValue(std::move(value))); }

    [[nodiscard]] bool IsNull(size_t index) const;
    [[nodiscard]] bool GetBool(size_t index) const;
    [[nodiscard]] int8_t GetByte(size_t index) const;
    [[nodiscard]] int16_t GetShort(size_t index) const;
    [[nodiscard]] int32_t GetInt(size_t index) const;
    [[nodiscard]] int64_t GetLong(size_t index) const;
    [[nodiscard]] float GetFloat(size_t index) const;
    [[nodiscard]] double GetDouble(size_t index) const;
    // References below stay valid until this array changes; misses give a shared empty.
    [[nodiscard]] const std::string& GetUtfString(size_t index) const;
    [[nodiscard]] const std::vector<bool>& GetBoolArray(size_t index) const;
    [[nodiscard]] const std::vector<int8_t>& GetByteArray(size_t index) const;
    [[nodiscard]] const std::vector<int16_t>& GetShortArray(size_t index) const;
    [[nodiscard]] const std::vector<int32_t>& GetIntArray(size_t index) const;
    [[nodiscard]] const std::vector<int64_t>& GetLongArray(size_t index) const;
    [[nodiscard]] const std::vector<float>& GetFloatArray(size_t index) const;
    [[nodiscard]] const std::vector<double>& GetDoubleArray(size_t index) const;
    [[nodiscard]] const std::vector<std::string>& GetUtfStringArray(size_t index) const;
    [[nodiscard]] const ParamObject& GetParamObject(size_t index) const;
    [[nodiscard]] const ParamArray& GetParamArray(size_t index) const;

    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const ParamArray& a, const ParamArray& b) {
        return a._items == b._items;
    }

private:
    friend class ParamCodec;  // the decoder sizes _items once from the checked count

    std::vector<ParamValue> _items;
};

}  // namespace platform
