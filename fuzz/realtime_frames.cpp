// libFuzzer target of the realtime stream: length-prefixed frames, each an envelope read into
// rooms and variables as the client reads them. Nothing may crash; oversized frames stop the
// stream as the client stops its connection.
#include <cstdint>
#include <span>

#include "platform/realtime/ParamCodec.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace {

using platform::ParamObject;
using platform::ParamType;
using platform::RealtimeProtocol;

void ReadEnvelope(const ParamObject& envelope) {
    (void)RealtimeProtocol::TypeOf(envelope);
    if (envelope.GetType(RealtimeProtocol::ROOM) == ParamType::ParamObject) {
        (void)RealtimeProtocol::ToRoom(envelope.GetParamObject(RealtimeProtocol::ROOM));
    }
    if (envelope.GetType(RealtimeProtocol::SETTINGS) == ParamType::ParamObject) {
        (void)RealtimeProtocol::ToRoomSettings(envelope.GetParamObject(RealtimeProtocol::SETTINGS));
    }
    if (envelope.GetType(RealtimeProtocol::VARIABLES) == ParamType::ParamArray) {
        const auto& variables = envelope.GetParamArray(RealtimeProtocol::VARIABLES);
        (void)RealtimeProtocol::ToRoomVariables(variables);
        (void)RealtimeProtocol::ToUserVariables(variables);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> rest(data, size);
    while (rest.size() >= RealtimeProtocol::FRAME_HEADER_BYTES) {
        const uint32_t length =
            RealtimeProtocol::FrameLength(rest.first<RealtimeProtocol::FRAME_HEADER_BYTES>());
        rest = rest.subspan(RealtimeProtocol::FRAME_HEADER_BYTES);
        if (length > RealtimeProtocol::DEFAULT_MAX_MESSAGE_BYTES || length > rest.size()) {
            break;
        }
        const platform::ParamDecodeResult decoded =
            platform::ParamCodec::Decode(rest.first(length));
        if (decoded) {
            ReadEnvelope(*decoded.object);
        }
        rest = rest.subspan(length);
    }
    return 0;
}
