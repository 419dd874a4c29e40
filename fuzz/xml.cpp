// libFuzzer target of the XML reader (event lists from the server): a tree or a refusal,
// never a crash, whatever the nesting or the entities.
#include <cstdint>
#include <string_view>

#include "foundation/XmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    krvo::XmlParser parser;
    (void)parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
