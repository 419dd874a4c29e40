#include "platform/realtime/ParamCodec.h"

#include <bit>
#include <limits>
#include <unordered_set>
#include "platform/engine/Error.h"

namespace platform {

class ParamCodec::Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : _out(out) {}

    void Object(const ParamObject& object, int depth) {
        CheckDepth(depth);
        _out.push_back(static_cast<uint8_t>(ParamType::ParamObject));
        ObjectBody(object, depth);
    }

private:
    void ObjectBody(const ParamObject& object, int depth) {
        Count(object.Size());
        for (const auto& [key, value] : object.Entries()) {
            _out.push_back(static_cast<uint8_t>(key.size()));
            _out.insert(_out.end(), key.begin(), key.end());
            Value(value, depth);
        }
    }

    void Value(const ParamValue& value, int depth) {
        _out.push_back(static_cast<uint8_t>(value.Type()));
        std::visit([this, depth](const auto& v) { Payload(v, depth); }, value.Raw());
    }

    void Payload(std::monostate, int) {}
    void Payload(bool v, int) { _out.push_back(v ? 1 : 0); }
    void Payload(int8_t v, int) { Unsigned(static_cast<uint8_t>(v)); }
    void Payload(int16_t v, int) { Unsigned(static_cast<uint16_t>(v)); }
    void Payload(int32_t v, int) { Unsigned(static_cast<uint32_t>(v)); }
    void Payload(int64_t v, int) { Unsigned(static_cast<uint64_t>(v)); }
    void Payload(float v, int) { Unsigned(std::bit_cast<uint32_t>(v)); }
    void Payload(double v, int) { Unsigned(std::bit_cast<uint64_t>(v)); }
    void Payload(const std::string& v, int) {
        Count(v.size());
        _out.insert(_out.end(), v.begin(), v.end());
    }
    template <class T>
    void Payload(const std::vector<T>& items, int depth) {
        Count(items.size());
        for (const auto& item : items) {
            if constexpr (std::is_same_v<T, bool>) {
                Payload(static_cast<bool>(item), depth);
            } else {
                Payload(item, depth);
            }
        }
    }
    void Payload(const std::unique_ptr<ParamArray>& array, int depth) {
        CheckDepth(depth + 1);
        Count(array->Size());
        for (const ParamValue& item : array->Items()) {
            Value(item, depth + 1);
        }
    }
    void Payload(const std::unique_ptr<ParamObject>& object, int depth) {
        CheckDepth(depth + 1);
        ObjectBody(*object, depth + 1);
    }

    template <class U>
    void Unsigned(U v) {
        for (int shift = (sizeof(U) - 1) * 8; shift >= 0; shift -= 8) {
            _out.push_back(static_cast<uint8_t>(v >> shift));
        }
    }

    void Count(size_t n) {
        if (n > std::numeric_limits<uint32_t>::max()) {
            throw engine::Error("ParamCodec: a length beyond 32 bits");
        }
        Unsigned(static_cast<uint32_t>(n));
    }

    static void CheckDepth(int depth) {
        if (depth > ParamCodec::MAX_DEPTH) {
            throw engine::Error("ParamCodec: nesting deeper than " +
                                std::to_string(ParamCodec::MAX_DEPTH));
        }
    }

    std::vector<uint8_t>& _out;
};

// Recursive descent over the bytes. The first failure is kept and every caller returns at
// once; no read ever passes the end.
class ParamCodec::Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    ParamDecodeResult Run() {
        ParamDecodeResult result;
        uint8_t tag = 0;
        if (!Byte(tag)) {
            return Failed();
        }
        if (tag != static_cast<uint8_t>(ParamType::ParamObject)) {
            Fail("the message is not an object");
            return Failed();
        }
        ParamObject object;
        if (!ObjectBody(object, 1)) {
            return Failed();
        }
        if (_pos != _bytes.size()) {
            Fail("bytes after the object");
            return Failed();
        }
        result.object = std::move(object);
        return result;
    }

private:
    ParamDecodeResult Failed() {
        ParamDecodeResult result;
        result.error = _error.empty() ? "truncated" : _error;
        result.errorOffset = _errorOffset;
        return result;
    }

    bool Fail(std::string text) {
        if (_error.empty()) {
            _error = std::move(text);
            _errorOffset = _pos;
        }
        return false;
    }

    bool Need(size_t n) {
        if (_bytes.size() - _pos < n) {
            return Fail("truncated");
        }
        return true;
    }

    bool Byte(uint8_t& out) {
        if (!Need(1)) {
            return false;
        }
        out = _bytes[_pos++];
        return true;
    }

    template <class U>
    bool Unsigned(U& out) {
        if (!Need(sizeof(U))) {
            return false;
        }
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i) {
            v = static_cast<U>((v << 8) | _bytes[_pos++]);
        }
        out = v;
        return true;
    }

    // A count of items each at least minBytes long must fit in what remains, which bounds
    // every allocation by the input size.
    bool Count(uint32_t& n, size_t minBytes) {
        if (!Unsigned(n)) {
            return false;
        }
        if (minBytes > 0 && n > (_bytes.size() - _pos) / minBytes) {
            _pos -= 4;
            return Fail("a length beyond the message");
        }
        return true;
    }

    bool Text(std::string& out) {
        uint32_t n = 0;
        if (!Count(n, 1)) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), n);
        _pos += n;
        return true;
    }

    bool Scalar(bool& out) {
        uint8_t b = 0;
        if (!Byte(b)) {
            return false;
        }
        if (b > 1) {
            _pos -= 1;
            return Fail("a bool that is neither 0 nor 1");
        }
        out = b == 1;
        return true;
    }
    bool Scalar(int8_t& out) { return Signed<uint8_t>(out); }
    bool Scalar(int16_t& out) { return Signed<uint16_t>(out); }
    bool Scalar(int32_t& out) { return Signed<uint32_t>(out); }
    bool Scalar(int64_t& out) { return Signed<uint64_t>(out); }
    bool Scalar(float& out) {
        uint32_t bits = 0;
        if (!Unsigned(bits)) {
            return false;
        }
        out = std::bit_cast<float>(bits);
        return true;
    }
    bool Scalar(double& out) {
        uint64_t bits = 0;
        if (!Unsigned(bits)) {
            return false;
        }
        out = std::bit_cast<double>(bits);
        return true;
    }
    bool Scalar(std::string& out) { return Text(out); }

    template <class U, class S>
    bool Signed(S& out) {
        U bits = 0;
        if (!Unsigned(bits)) {
            return false;
        }
        out = static_cast<S>(bits);
        return true;
    }

    template <class T>
    static constexpr size_t MinBytes() {
        if constexpr (std::is_same_v<T, std::string>) {
            return 4;
        } else {
            return sizeof(T);
        }
    }

    template <class T>
    bool TypedArray(ParamValue& out) {
        uint32_t n = 0;
        if (!Count(n, MinBytes<T>())) {
            return false;
        }
        std::vector<T> items;
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            T item{};
            if (!Scalar(item)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = ParamValue(std::move(items));
        return true;
    }

    template <class T>
    bool One(ParamValue& out) {
        T v{};
        if (!Scalar(v)) {
            return false;
        }
        out = ParamValue(std::move(v));
        return true;
    }

    bool Value(ParamValue& out, int depth) {
        size_t tagAt = _pos;
        uint8_t tag = 0;
        if (!Byte(tag)) {
            return false;
        }
        switch (static_cast<ParamType>(tag)) {
            case ParamType::Null:
                out = ParamValue();
                return true;
            case ParamType::Bool:
                return One<bool>(out);
            case ParamType::Byte:
                return One<int8_t>(out);
            case ParamType::Short:
                return One<int16_t>(out);
            case ParamType::Int:
                return One<int32_t>(out);
            case ParamType::Long:
                return One<int64_t>(out);
            case ParamType::Float:
                return One<float>(out);
            case ParamType::Double:
                return One<double>(out);
            case ParamType::UtfString:
                return One<std::string>(out);
            case ParamType::BoolArray:
                return BoolArray(out);
            case ParamType::ByteArray:
                return TypedArray<int8_t>(out);
            case ParamType::ShortArray:
                return TypedArray<int16_t>(out);
            case ParamType::IntArray:
                return TypedArray<int32_t>(out);
            case ParamType::LongArray:
                return TypedArray<int64_t>(out);
            case ParamType::FloatArray:
                return TypedArray<float>(out);
            case ParamType::DoubleArray:
                return TypedArray<double>(out);
            case ParamType::UtfStringArray:
                return TypedArray<std::string>(out);
            case ParamType::ParamArray:
                return Array(out, depth + 1);
            case ParamType::ParamObject: {
                if (depth + 1 > ParamCodec::MAX_DEPTH) {
                    _pos = tagAt;
                    return Fail("nesting too deep");
                }
                ParamObject object;
                if (!ObjectBody(object, depth + 1)) {
                    return false;
                }
                out = ParamValue(std::move(object));
                return true;
            }
        }
        _pos = tagAt;
        return Fail("unknown type " + std::to_string(tag));
    }

    // std::vector<bool> has no addressable elements, so it gets its own loop.
    bool BoolArray(ParamValue& out) {
        uint32_t n = 0;
        if (!Count(n, 1)) {
            return false;
        }
        std::vector<bool> items;
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            bool item = false;
            if (!Scalar(item)) {
                return false;
            }
            items.push_back(item);
        }
        out = ParamValue(std::move(items));
        return true;
    }

    bool Array(ParamValue& out, int depth) {
        if (depth > ParamCodec::MAX_DEPTH) {
            _pos -= 1;
            return Fail("nesting too deep");
        }
        uint32_t n = 0;
        if (!Count(n, 1)) {
            return false;
        }
        ParamArray array;
        for (uint32_t i = 0; i < n; ++i) {
            ParamValue item;
            if (!Value(item, depth)) {
                return false;
            }
            array.Add(std::move(item));
        }
        out = ParamValue(std::move(array));
        return true;
    }

    bool ObjectBody(ParamObject& object, int depth) {
        uint32_t n = 0;
        if (!Count(n, 3)) {  // key length, one key byte and a type byte at the least
            return false;
        }
        std::vector<ParamObject::Entry> entries;
        entries.reserve(n);
        // Duplicate keys are refused; a set only pays off beyond a few keys.
        constexpr uint32_t SCAN_LIMIT = 16;
        std::unordered_set<std::string_view> seen;
        for (uint32_t i = 0; i < n; ++i) {
            size_t keyAt = _pos;
            uint8_t keyLength = 0;
            if (!Byte(keyLength)) {
                return false;
            }
            if (keyLength == 0) {
                _pos = keyAt;
                return Fail("an empty key");
            }
            if (!Need(keyLength)) {
                return false;
            }
            std::string_view key(reinterpret_cast<const char*>(_bytes.data() + _pos), keyLength);
            _pos += keyLength;
            bool duplicate = false;
            if (n <= SCAN_LIMIT) {
                for (const ParamObject::Entry& entry : entries) {
                    duplicate = duplicate || entry.first == key;
                }
            } else {
                duplicate = !seen.insert(key).second;
            }
            if (duplicate) {
                _pos = keyAt;
                return Fail("the key '" + std::string(key) + "' twice");
            }
            ParamValue value;
            if (!Value(value, depth)) {
                return false;
            }
            entries.emplace_back(std::string(key), std::move(value));
        }
        object._entries = std::move(entries);
        return true;
    }

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    std::string _error;
    size_t _errorOffset = 0;
};

void ParamCodec::EncodeTo(const ParamObject& object, std::vector<uint8_t>& out) {
    size_t start = out.size();
    try {
        Writer(out).Object(object, 1);
    } catch (...) {
        out.resize(start);
        throw;
    }
}

std::vector<uint8_t> ParamCodec::Encode(const ParamObject& object) {
    std::vector<uint8_t> out;
    EncodeTo(object, out);
    return out;
}

ParamDecodeResult ParamCodec::Decode(std::span<const uint8_t> bytes) {
    return Reader(bytes).Run();
}

}  // namespace platform
