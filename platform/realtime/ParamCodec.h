// The tagged binary wire form of parameter objects. Every value is one type byte (ParamType)
// and its payload, numbers big-endian, floats as their IEEE bits, so every type and every bit
// survives a round trip. Lengths and counts are 32-bit, keys carry an 8-bit length. Decoding
// checks every length against the bytes that remain and returns an error on bad input.
// Stateless: any thread may call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"

namespace platform {

// The object, or an error text and the byte offset where decoding stopped.
struct ParamDecodeResult {
    std::optional<ParamObject> object;
    std::string error;
    size_t errorOffset = 0;

    [[nodiscard]] bool Ok() const { return object.has_value(); }
    explicit operator bool() const { return Ok(); }
};

class ParamCodec {
public:
    // Nesting of objects and arrays beyond this is refused both ways (it bounds the decoder's
    // recursion on hostile input).
    static constexpr int MAX_DEPTH = 32;

    // Appends the encoded object to out. Throws engine::Error for an object nested
    // deeper than MAX_DEPTH or a length beyond 32 bits.
    static void EncodeTo(const ParamObject& object, std::vector<uint8_t>& out);
    [[nodiscard]] static std::vector<uint8_t> Encode(const ParamObject& object);

    // The bytes must hold exactly one encoded object, nothing after it.
    [[nodiscard]] static ParamDecodeResult Decode(std::span<const uint8_t> bytes);

private:
    class Writer;
    class Reader;
};

}  // namespace platform
