// libFuzzer target of the parameter object decoder. Whatever decodes must encode back to the
// same bytes (the encoding is canonical); anything else must give an error, never a crash.
#include <cstdlib>

#include "platform/realtime/ParamCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const platform::ParamDecodeResult decoded = platform::ParamCodec::Decode(bytes);
    if (decoded) {
        const std::vector<uint8_t> again = platform::ParamCodec::Encode(*decoded.object);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
            std::abort();
        }
    } else if (decoded.error.empty() || decoded.errorOffset > size) {
        std::abort();
    }
    return 0;
}
