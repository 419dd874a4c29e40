// libFuzzer target of the web-service replies: text parsed as the client parses a frame, read
// as a response and into an account record, and written to the log form. Anything may be
// refused; nothing may crash, and the log text stays within its limit.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "backend/Account.h"
#include "backend/QorvexResponse.h"
#include "backend/QxData.h"
#include "platform/engine/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const krvo::QxData frame = krvo::QxData::Parse(text);
        if (engine::text::CodePointCount(frame.LogText()) > krvo::QxData::LOG_TEXT_LIMIT) {
            std::abort();
        }
        const krvo::QorvexResponse response(frame);
        if (response.error()) {
            (void)response.error()->LogText();
            (void)response.error()->JSON();
        }
        if (response.scriptData()) {
            krvo::Account account;
            krvo::record::Read(response.scriptData()->Node(), account, krvo::record::Path{});
        }
    } catch (const std::exception&) {
        // Refused or not of the wanted shape: the client answers "invalid_reply".
    }
    return 0;
}
