// The messages between the realtime client and server. A frame is a 4-byte big-endian length
// and one ParamCodec object; the object's "t" (short) is the MessageType, the other keys are
// the message's fields. Shared by the client library and the local server; stateless, any
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "platform/realtime/Room.h"

namespace platform {

// Wire numbers: never renumber.
enum class MessageType : int16_t {
    // client to server
    Login = 1,
    Extension = 2,
    SetUserVariables = 3,
    FindRooms = 4,
    CreateRoom = 5,
    JoinRoom = 6,
    LeaveRoom = 7,
    Ping = 8,
    // server to client
    LoginOk = 101,
    LoginError = 102,
    ExtensionResponse = 103,
    UserVariablesUpdate = 104,
    FindRoomsResult = 105,
    RoomAdd = 106,
    RoomCreateError = 107,
    RoomJoin = 108,
    RoomJoinError = 109,
    RoomLeave = 110,
    RoomVariablesUpdate = 111,
    Pong = 112,
};

// Error codes of login, join and create errors.
enum class RealtimeErrorCode : int16_t {
    BadCredentials = 1,
    UnknownZone = 2,
    AlreadyLoggedIn = 3,
    RoomNotFound = 10,
    RoomFull = 11,
    AlreadyInRoom = 12,
    RoomNameTaken = 13,
    BadRoomSettings = 14,
    UnknownRoomExtension = 15,
    TooManyRooms = 16,
    RoomRefused = 17,  // the room's game turned the user away
};

class RealtimeProtocol {
public:
    static constexpr size_t FRAME_HEADER_BYTES = 4;
    static constexpr size_t DEFAULT_MAX_MESSAGE_BYTES = 1 << 20;

    // Keys of the envelope.
    static constexpr const char* TYPE = "t";
    static constexpr const char* CMD = "c";
    static constexpr const char* PARAMS = "p";
    static constexpr const char* ROOM_ID = "r";
    static constexpr const char* ROOM = "rm";
    static constexpr const char* ROOMS = "rs";
    static constexpr const char* ROOM_NAME = "n";
    static constexpr const char* ROOM_TO_LEAVE = "lr";
    static constexpr const char* AUTO_JOIN = "aj";
    static constexpr const char* SETTINGS = "s";
    static constexpr const char* EXPRESSION = "e";
    static constexpr const char* GROUP_ID = "g";
    static constexpr const char* LIMIT = "l";
    static constexpr const char* VARIABLES = "v";
    static constexpr const char* CHANGED = "ch";
    static constexpr const char* USER_NAME = "un";
    static constexpr const char* PASSWORD = "pw";
    static constexpr const char* ZONE = "z";
    static constexpr const char* USER_ID = "ui";
    static constexpr const char* ERROR_CODE = "ec";
    static constexpr const char* ERROR_TEXT = "et";
    static constexpr const char* PING_ID = "k";

    [[nodiscard]] static ParamObject Envelope(MessageType type);
    // The envelope's type, or nothing when "t" is missing or not a short.
    [[nodiscard]] static std::optional<MessageType> TypeOf(const ParamObject& envelope);

    // Header and encoded object, ready to write. Throws engine::Error when the
    // object cannot be encoded or exceeds maxBytes.
    [[nodiscard]] static std::vector<uint8_t> Frame(const ParamObject& envelope,
                                                    size_t maxBytes = DEFAULT_MAX_MESSAGE_BYTES);
    [[nodiscard]] static uint32_t FrameLength(std::span<const uint8_t, FRAME_HEADER_BYTES> header);

    [[nodiscard]] static ParamArray FromVariables(const std::vector<RoomVariable>& variables);
    [[nodiscard]] static ParamArray FromVariables(const std::vector<UserVariable>& variables);
    // Nothing when an element is not {"n": utf, "v": any} or a name repeats or is empty.
    [[nodiscard]] static std::optional<std::vector<RoomVariable>> ToRoomVariables(
        const ParamArray& array);
    [[nodiscard]] static std::optional<std::vector<UserVariable>> ToUserVariables(
        const ParamArray& array);

    [[nodiscard]] static ParamObject FromRoom(const Room& room);
    [[nodiscard]] static std::optional<Room> ToRoom(const ParamObject& object);

    [[nodiscard]] static ParamObject FromRoomSettings(const RoomSettings& settings);
    [[nodiscard]] static std::optional<RoomSettings> ToRoomSettings(const ParamObject& object);
};

}  // namespace platform
