// libFuzzer target of the asset-bundle reader: a downloaded or cached file. It loads or is
// refused with a reason; nothing may crash, and every template of a loaded bundle is there.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto bundle = platform::AssetBundle::Parse(bytes, "fuzz", error);
    if (!bundle) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const std::string& name : bundle->TemplateNames()) {
        if (!bundle->HasTemplate(name)) {
            std::abort();
        }
    }
    return 0;
}
