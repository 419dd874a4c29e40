/*
 * Turns rooms, room settings and variables into parameter objects for the wire and back, and puts
 * a length header in front of each encoded message. Outgoing data starts in an envelope that
 * carries the message type, and Frame then encodes it into bytes; on the way in, FrameLength reads
 * the header and TypeOf reads the type from the decoded object. The From and To functions are
 * pairs that must agree on short keys and value types. Nothing here keeps state, and the parsers
 * answer malformed input with nullopt, whereas Frame throws when a message is too long.
 */
#include "platform/realtime/RealtimeProtocol.h"

#include <string_view>
#include <unordered_set>

#include "platform/engine/Error.h"

#include "platform/realtime/ParamCodec.h"

namespace platform {

namespace {

// Each variable becomes an object with its name under "n" and its value under "v", in the order
// given. Names are not checked here, though ArrayToVariables refuses a list with empty or repeated
// ones.
template <class Variable>
ParamArray VariablesToArray(const std::vector<Variable>& variables) {
    ParamArray array;
    for (const Variable& variable : variables) {
        array.AddParamObject(
            ParamObject().PutUtfString("n", variable.name).Put("v", variable.value));
    }
    return array;
}

// All or nothing: one bad item rejects the whole list, so a caller never sees part of an update.
// An empty array is valid and gives an empty list.
template <class Variable>
std::optional<std::vector<Variable>> ArrayToVariables(const ParamArray& array) {
    std::vector<Variable> variables;
    std::unordered_set<std::string_view> names;  // views into the array, which outlives it
    for (const ParamValue& item : array.Items()) {
        const ParamObject* object = item.Find<ParamObject>();
        const std::string* name = object ? object->Find<std::string>("n") : nullptr;
        const ParamValue* value = object ? object->Lookup("v") : nullptr;
        // The insert must stay last, since it dereferences name; it fails when an earlier item had
        // the same name, so "a", "b", "a" is rejected at the third item.
        if (name == nullptr || value == nullptr || name->empty() || !names.insert(*name).second) {
            return std::nullopt;
        }
        variables.push_back({*name, *value});
    }
    return variables;
}

}  // namespace

ParamObject RealtimeProtocol::Envelope(MessageType type) {
    ParamObject envelope;
    envelope.PutShort(TYPE, static_cast<int16_t>(type));
    return envelope;
}

// A number that matches no known message type is still returned, so nullopt means only that no
// short was found under TYPE.
std::optional<MessageType> RealtimeProtocol::TypeOf(const ParamObject& envelope) {
    const int16_t* type = envelope.Find<int16_t>(TYPE);
    if (type == nullptr) {
        return std::nullopt;
    }
    return static_cast<MessageType>(*type);
}

// The header's space is reserved first so that the body is encoded straight behind it, without a
// second copy. The length written excludes the header itself.
std::vector<uint8_t> RealtimeProtocol::Frame(const ParamObject& envelope, size_t maxBytes) {
    std::vector<uint8_t> frame(FRAME_HEADER_BYTES);
    ParamCodec::EncodeTo(envelope, frame);
    const size_t length = frame.size() - FRAME_HEADER_BYTES;
    if (length > maxBytes) {
        throw engine::Error("RealtimeProtocol: a message of " + std::to_string(length) +
                            " bytes exceeds the limit of " + std::to_string(maxBytes));
    }
    // Most significant byte first, as FrameLength expects: a length of 300 ends in the bytes 1 and
    // 44, because 1 * 256 + 44 = 300.
    for (size_t i = 0; i < FRAME_HEADER_BYTES; ++i) {
        frame[i] = static_cast<uint8_t>(length >> (8 * (FRAME_HEADER_BYTES - 1 - i)));
    }
    return frame;
}

// Each byte is widened before its shift; otherwise it would be promoted to a signed int, and a
// first byte of 128 or more would reach the sign bit. The result is not compared with a limit
// here.
uint32_t RealtimeProtocol::FrameLength(std::span<const uint8_t, FRAME_HEADER_BYTES> header) {
    return (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) | (uint32_t{header[2]} << 8) |
           uint32_t{header[3]};
}

ParamArray RealtimeProtocol::FromVariables(const std::vector<RoomVariable>& variables) {
    return VariablesToArray(variables);
}

ParamArray RealtimeProtocol::FromVariables(const std::vector<UserVariable>& variables) {
    return VariablesToArray(variables);
}

std::optional<std::vector<RoomVariable>> RealtimeProtocol::ToRoomVariables(
    const ParamArray& array) {
    return ArrayToVariables<RoomVariable>(array);
}

std::optional<std::vector<UserVariable>> RealtimeProtocol::ToUserVariables(
    const ParamArray& array) {
    return ArrayToVariables<UserVariable>(array);
}

ParamObject RealtimeProtocol::FromRoom(const Room& room) {
    ParamObject object;
    object.PutInt("i", room.id)
        .PutUtfString("n", room.name)
        .PutUtfString("g", room.groupId)
        .PutBool("gm", room.isGame)
        .PutInt("mu", room.maxUsers)
        .PutInt("ms", room.maxSpectators)
        .PutInt("uc", room.userCount)
        .PutParamArray("v", FromVariables(room.variables));
    return object;
}

// Every key that FromRoom writes is required, so a new field must be added to both. Numbers are
// taken as they come, without range checks.
std::optional<Room> RealtimeProtocol::ToRoom(const ParamObject& object) {
    const int32_t* id = object.Find<int32_t>("i");
    const std::string* name = object.Find<std::string>("n");
    const std::string* group = object.Find<std::string>("g");
    const bool* isGame = object.Find<bool>("gm");
    const int32_t* maxUsers = object.Find<int32_t>("mu");
    const int32_t* maxSpectators = object.Find<int32_t>("ms");
    const int32_t* userCount = object.Find<int32_t>("uc");
    const ParamArray* variables = object.Find<ParamArray>("v");
    if (!id || !name || !group || !isGame || !maxUsers || !maxSpectators || !userCount ||
        !variables) {
        return std::nullopt;
    }
    std::optional<std::vector<RoomVariable>> parsed = ToRoomVariables(*variables);
    if (!parsed) {
        return std::nullopt;
    }
    // The values are matched to Room's members by position, so reordering those members means
    // reordering this list.
    return Room{*id,       *name,          *group,     *isGame,
                *maxUsers, *maxSpectators, *userCount, std::move(*parsed)};
}

ParamObject RealtimeProtocol::FromRoomSettings(const RoomSettings& settings) {
    ParamObject object;
    object.PutUtfString("n", settings.name)
        .PutUtfString("g", settings.groupId)
        .PutBool("gm", settings.isGame)
        .PutInt("mu", settings.maxUsers)
        .PutInt("ms", settings.maxSpectators)
        .PutUtfString("xi", settings.extension.id)
        .PutUtfString("xc", settings.extension.className)
        .PutParamArray("v", FromVariables(settings.variables));
    return object;
}

// The extension's id and class name must be present but may be empty strings.
std::optional<RoomSettings> RealtimeProtocol::ToRoomSettings(const ParamObject& object) {
    const std::string* name = object.Find<std::string>("n");
    const std::string* group = object.Find<std::string>("g");
    const bool* isGame = object.Find<bool>("gm");
    const int32_t* maxUsers = object.Find<int32_t>("mu");
    const int32_t* maxSpectators = object.Find<int32_t>("ms");
    const std::string* extensionId = object.Find<std::string>("xi");
    const std::string* extensionClass = object.Find<std::string>("xc");
    const ParamArray* variables = object.Find<ParamArray>("v");
    if (!name || !group || !isGame || !maxUsers || !maxSpectators || !extensionId ||
        !extensionClass || !variables) {
        return std::nullopt;
    }
    std::optional<std::vector<RoomVariable>> parsed = ToRoomVariables(*variables);
    if (!parsed) {
        return std::nullopt;
    }
    RoomSettings settings;
    settings.name = *name;
    settings.groupId = *group;
    settings.isGame = *isGame;
    settings.maxUsers = *maxUsers;
    settings.maxSpectators = *maxSpectators;
    settings.extension = {*extensionId, *extensionClass};
    settings.variables = std::move(*parsed);
    return settings;
}

}  // namespace platform
