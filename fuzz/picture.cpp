// libFuzzer target of the picture decoder: bytes from a bundle or a download. Whatever decodes
// has the size its header gave and four bytes a pixel; nothing may crash or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto header = platform::ImageDecoder::ReadSize(bytes, &error);
    // A small budget keeps each run fast; the checks before decoding are what is fuzzed.
    const auto texture = platform::ImageDecoder::Decode(bytes, &error, 1 << 20);
    if (texture) {
        if (!header || header->width != texture->width || header->height != texture->height ||
            texture->rgba.size() != header->Pixels() * 4) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
