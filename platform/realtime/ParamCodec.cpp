#include "platform/realtime/ParamCodec.h"

#include <algorithm>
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

// One pass over the object, each value's bytes written in one go into room made ahead of it.
// The room grows geometrically; a refused object (too deep, a length beyond 32 bits) is cut
// back off the output, so a failed encode leaves it as it was. The write position travels as
// a value through the calls: as a member, every byte stored would make the compiler read it
// again (a byte store may alias anything).
class ParamCodec::Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : _out(out), _start(out.size()) {
        // Start with the room the vector already holds, up to a usual message: the room is
        // cleared when made, so a big reused buffer is not cleared whole for every message.
        const size_t spare = std::clamp<size_t>(out.capacity() - _start, 128, 512);
        _out.resize(_start + spare);
        _end = _out.data() + _out.size();
    }

    void Message(const ParamObject& object) {
        try {
            uint8_t* at = _out.data() + _start;
            *at++ = static_cast<uint8_t>(ParamType::ParamObject);
            at = ObjectBody(at, object, 1);
            _out.resize(static_cast<size_t>(at - _out.data()));
        } catch (...) {
            _out.resize(_start);
            throw;
        }
    }

private:
    // The largest fixed part of one entry: key length, type byte and a number's payload.
    static constexpr size_t SCALAR_ROOM = 2 + sizeof(uint64_t);

    // Where to write at least n bytes from at (the storage may move).
    uint8_t* Room(uint8_t* at, size_t n) {
        if (static_cast<size_t>(_end - at) >= n) [[likely]] {
            return at;
        }
        const size_t used = static_cast<size_t>(at - _out.data());
        _out.resize(std::max(used + n, _out.size() * 2));
        _end = _out.data() + _out.size();
        return _out.data() + used;
    }

    // A length or count field, refused beyond 32 bits.
    static void CheckCount(size_t n) {
        if (n > std::numeric_limits<uint32_t>::max()) {
            throw engine::Error("ParamCodec: a length beyond 32 bits");
        }
    }

    static void CheckDepth(int depth) {
        if (depth > ParamCodec::MAX_DEPTH) {
            throw engine::Error("ParamCodec: nesting deeper than " +
                                std::to_string(ParamCodec::MAX_DEPTH));
        }
    }

    uint8_t* ObjectBody(uint8_t* at, const ParamObject& object, int depth) {
        CheckDepth(depth);
        at = Count(Room(at, 4), object.Size());
        for (const auto& [key, value] : object.Entries()) {
            at = Room(at, key.size() + SCALAR_ROOM);
            *at++ = static_cast<uint8_t>(key.size());
            at = Bytes(at, key);
            at = Value(at, value, depth);
        }
        return at;
    }

    // The caller has made SCALAR_ROOM - 1 bytes of room: the type byte and a number. A switch
    // rather than std::visit, so the payload writers inline into one function.
    uint8_t* Value(uint8_t* at, const ParamValue& value, int depth) {
        const ParamValue::Storage& raw = value.Raw();
        *at++ = static_cast<uint8_t>(raw.index());
        switch (raw.index()) {
            case 0:
                return Payload(at, *std::get_if<0>(&raw), depth);
            case 1:
                return Payload(at, *std::get_if<1>(&raw), depth);
            case 2:
                return Payload(at, *std::get_if<2>(&raw), depth);
            case 3:
                return Payload(at, *std::get_if<3>(&raw), depth);
            case 4:
                return Payload(at, *std::get_if<4>(&raw), depth);
            case 5:
                return Payload(at, *std::get_if<5>(&raw), depth);
            case 6:
                return Payload(at, *std::get_if<6>(&raw), depth);
            case 7:
                return Payload(at, *std::get_if<7>(&raw), depth);
            case 8:
                return Payload(at, *std::get_if<8>(&raw), depth);
            case 9:
                return Payload(at, *std::get_if<9>(&raw), depth);
            case 10:
                return Payload(at, *std::get_if<10>(&raw), depth);
            case 11:
                return Payload(at, *std::get_if<11>(&raw), depth);
            case 12:
                return Payload(at, *std::get_if<12>(&raw), depth);
            case 13:
                return Payload(at, *std::get_if<13>(&raw), depth);
            case 14:
                return Payload(at, *std::get_if<14>(&raw), depth);
            case 15:
                return Payload(at, *std::get_if<15>(&raw), depth);
            case 16:
                return Payload(at, *std::get_if<16>(&raw), depth);
            case 17:
                return Payload(at, *std::get_if<17>(&raw), depth);
            case 18:
                return Payload(at, *std::get_if<18>(&raw), depth);
            default:
                return at;
        }
    }

    static uint8_t* Payload(uint8_t* at, std::monostate, int) { return at; }
    static uint8_t* Payload(uint8_t* at, bool v, int) {
        *at++ = v ? 1 : 0;
        return at;
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    static uint8_t* Payload(uint8_t* at, T v, int) {
        PutBig(at, BitsOf(v));
        return at;
    }
    uint8_t* Payload(uint8_t* at, const std::string& v, int) {
        CheckCount(v.size());
        at = Count(Room(at, 4 + v.size()), v.size());
        return Bytes(at, v);
    }
    template <class T>
    uint8_t* Payload(uint8_t* at, const std::vector<T>& items, int) {
        CheckCount(items.size());
        if constexpr (std::is_same_v<T, std::string>) {
            at = Count(Room(at, 4), items.size());
            for (const std::string& item : items) {
                CheckCount(item.size());
                at = Count(Room(at, 4 + item.size()), item.size());
                at = Bytes(at, item);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            at = Count(Room(at, 4 + items.size()), items.size());
            for (const bool item : items) {
                *at++ = item ? 1 : 0;
            }
        } else {
            at = Count(Room(at, 4 + items.size() * sizeof(T)), items.size());
            for (const T item : items) {
                PutBig(at, BitsOf(item));
            }
        }
        return at;
    }
    uint8_t* Payload(uint8_t* at, const std::unique_ptr<ParamArray>& array, int depth) {
        CheckDepth(depth + 1);
        CheckCount(array->Size());
        at = Count(Room(at, 4), array->Size());
        for (const ParamValue& item : array->Items()) {
            at = Value(Room(at, SCALAR_ROOM - 1), item, depth + 1);
        }
        return at;
    }
    uint8_t* Payload(uint8_t* at, const std::unique_ptr<ParamObject>& object, int depth) {
        return ObjectBody(at, *object, depth + 1);
    }

    static uint8_t* Count(uint8_t* at, size_t n) {
        PutBig(at, static_cast<uint32_t>(n));
        return at;
    }

    static uint8_t* Bytes(uint8_t* at, std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    std::vector<uint8_t>& _out;
    size_t _start;
    uint8_t* _end = nullptr;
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

    // Values are built in place in the slot the caller made (null until then), so no value
    // is moved or destroyed on the way.
    template <class T>
    bool TypedArray(ParamValue& out) {
        uint32_t n = 0;
        if (!Count(n, MinBytes<T>())) {
            return false;
        }
        // Count has checked that n items of at least MinBytes each fit in what remains.
        auto& items = out._value.emplace<std::vector<T>>(n);
        if constexpr (std::is_same_v<T, std::string>) {
            for (std::string& item : items) {
                if (!Text(item)) {
                    return false;
                }
            }
        } else {
            const uint8_t* at = _bytes.data() + _pos;
            for (T& item : items) {
                item = FromBits<T>(GetBig<Bits<T>>(at));
                at += sizeof(T);
            }
            _pos += size_t{n} * sizeof(T);
        }
        return true;
    }

    template <class T>
    bool One(ParamValue& out) {
        return Scalar(out._value.emplace<T>());
    }

    bool Value(ParamValue& out, int depth) {
        size_t tagAt = _pos;
        uint8_t tag = 0;
        if (!Byte(tag)) {
            return false;
        }
        switch (static_cast<ParamType>(tag)) {
            case ParamType::Null:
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
                auto& box = out._value.emplace<std::unique_ptr<ParamObject>>(
                    std::make_unique<ParamObject>());
                return ObjectBody(*box, depth + 1);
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
        auto& box = out._value.emplace<std::unique_ptr<ParamArray>>(std::make_unique<ParamArray>());
        box->_items.resize(n);  // Count has bounded n by the bytes that remain
        for (ParamValue& item : box->_items) {
            if (!Value(item, depth)) {
                return false;
            }
        }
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
            // Entered before its value is read, so the value is built in its place; on a
            // failure the whole result is dropped.
            ParamValue& value = entries.emplace_back(std::string(key), ParamValue()).second;
            if (!Value(value, depth)) {
                return false;
            }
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
    Writer(out).Message(object);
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
