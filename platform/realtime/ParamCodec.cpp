#include "platform/realtime/ParamCodec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "platform/engine/Error.h"

namespace platform {

namespace {

// Big-endian bytes of an unsigned value, written or read in one go.
template <class U>
U SwapToBig(U v) {
    if constexpr (std::endian::native == std::endian::big || sizeof(U) == 1) {
        return v;
    } else if constexpr (sizeof(U) == 2) {
        return __builtin_bswap16(v);
    } else if constexpr (sizeof(U) == 4) {
        return __builtin_bswap32(v);
    } else {
        return __builtin_bswap64(v);
    }
}

template <class U>
void PutBig(uint8_t*& at, U v) {
    v = SwapToBig(v);
    std::memcpy(at, &v, sizeof(U));
    at += sizeof(U);
}

template <class U>
U GetBig(const uint8_t* at) {
    U v;
    std::memcpy(&v, at, sizeof(U));
    return SwapToBig(v);
}

// The unsigned type of a number's bits.
template <class T>
using Bits =
    std::conditional_t<sizeof(T) == 1, uint8_t,
                       std::conditional_t<sizeof(T) == 2, uint16_t,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <class T>
Bits<T> BitsOf(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::bit_cast<Bits<T>>(v);
    } else {
        return static_cast<Bits<T>>(v);
    }
}

template <class T>
T FromBits(Bits<T> bits) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::bit_cast<T>(bits);
    } else {
        return static_cast<T>(bits);
    }
}

}  // namespace

// Two passes: the first measures the message (and checks depth and lengths, so a refused
// object writes nothing), the second writes into storage sized once.
class ParamCodec::Writer {
public:
    static size_t MessageSize(const ParamObject& object) {
        CheckDepth(1);
        return 1 + ObjectBodySize(object, 1);
    }

    explicit Writer(uint8_t* at) : _at(at) {}

    void Object(const ParamObject& object, int depth) {
        *_at++ = static_cast<uint8_t>(ParamType::ParamObject);
        ObjectBody(object, depth);
    }

private:
    static size_t ObjectBodySize(const ParamObject& object, int depth) {
        size_t size = CountSize(object.Size());
        for (const auto& [key, value] : object.Entries()) {
            size += 1 + key.size() + ValueSize(value, depth);
        }
        return size;
    }

    static size_t ValueSize(const ParamValue& value, int depth) {
        return 1 +
               std::visit([depth](const auto& v) { return PayloadSize(v, depth); }, value.Raw());
    }

    static size_t PayloadSize(std::monostate, int) { return 0; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static size_t PayloadSize(T, int) { return sizeof(T); }
    static size_t PayloadSize(const std::string& v, int) { return CountSize(v.size()) + v.size(); }
    template <class T>
    static size_t PayloadSize(const std::vector<T>& items, int) {
        if constexpr (std::is_same_v<T, std::string>) {
            size_t size = CountSize(items.size());
            for (const std::string& item : items) {
                size += CountSize(item.size()) + item.size();
            }
            return size;
        } else if constexpr (std::is_same_v<T, bool>) {
            return CountSize(items.size()) + items.size();
        } else {
            return CountSize(items.size()) + items.size() * sizeof(T);
        }
    }
    static size_t PayloadSize(const std::unique_ptr<ParamArray>& array, int depth) {
        CheckDepth(depth + 1);
        size_t size = CountSize(array->Size());
        for (const ParamValue& item : array->Items()) {
            size += ValueSize(item, depth + 1);
        }
        return size;
    }
    static size_t PayloadSize(const std::unique_ptr<ParamObject>& object, int depth) {
        CheckDepth(depth + 1);
        return ObjectBodySize(*object, depth + 1);
    }

    // A length or count field, refused beyond 32 bits.
    static size_t CountSize(size_t n) {
        if (n > std::numeric_limits<uint32_t>::max()) {
            throw engine::Error("ParamCodec: a length beyond 32 bits");
        }
        return 4;
    }

    static void CheckDepth(int depth) {
        if (depth > ParamCodec::MAX_DEPTH) {
            throw engine::Error("ParamCodec: nesting deeper than " +
                                std::to_string(ParamCodec::MAX_DEPTH));
        }
    }

    void ObjectBody(const ParamObject& object, int depth) {
        Count(object.Size());
        for (const auto& [key, value] : object.Entries()) {
            *_at++ = static_cast<uint8_t>(key.size());
            Bytes(key);
            Value(value, depth);
        }
    }

    void Value(const ParamValue& value, int depth) {
        *_at++ = static_cast<uint8_t>(value.Type());
        std::visit([this, depth](const auto& v) { Payload(v, depth); }, value.Raw());
    }

    void Payload(std::monostate, int) {}
    void Payload(bool v, int) { *_at++ = v ? 1 : 0; }
    template <class T>
    requires std::is_arithmetic_v<T>
    void Payload(T v, int) { PutBig(_at, BitsOf(v)); }
    void Payload(const std::string& v, int) {
        Count(v.size());
        Bytes(v);
    }
    template <class T>
    void Payload(const std::vector<T>& items, int) {
        Count(items.size());
        if constexpr (std::is_same_v<T, std::string>) {
            for (const std::string& item : items) {
                Count(item.size());
                Bytes(item);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            for (const bool item : items) {
                *_at++ = item ? 1 : 0;
            }
        } else {
            for (const T item : items) {
                PutBig(_at, BitsOf(item));
            }
        }
    }
    void Payload(const std::unique_ptr<ParamArray>& array, int depth) {
        Count(array->Size());
        for (const ParamValue& item : array->Items()) {
            Value(item, depth + 1);
        }
    }
    void Payload(const std::unique_ptr<ParamObject>& object, int depth) {
        ObjectBody(*object, depth + 1);
    }

    void Count(size_t n) { PutBig(_at, static_cast<uint32_t>(n)); }

    void Bytes(std::string_view text) {
        std::memcpy(_at, text.data(), text.size());
        _at += text.size();
    }

    uint8_t* _at;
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
        out = GetBig<U>(_bytes.data() + _pos);
        _pos += sizeof(U);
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
        if constexpr (std::is_same_v<T, std::string>) {
            items.resize(n);
            for (std::string& item : items) {
                if (!Text(item)) {
                    return false;
                }
            }
        } else {
            // Count has checked that all n numbers are there.
            items.resize(n);
            const uint8_t* at = _bytes.data() + _pos;
            for (T& item : items) {
                item = FromBits<T>(GetBig<Bits<T>>(at));
                at += sizeof(T);
            }
            _pos += size_t{n} * sizeof(T);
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
        array._items.resize(n);  // Count has bounded n by the bytes that remain
        for (ParamValue& item : array._items) {
            if (!Value(item, depth)) {
                return false;
            }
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
    const size_t size = Writer::MessageSize(object);  // throws before anything is written
    const size_t start = out.size();
    out.resize(start + size);
    Writer(out.data() + start).Object(object, 1);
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
