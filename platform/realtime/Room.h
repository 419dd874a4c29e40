// A room of the realtime server as clients see it, the settings to create one, and the named
// typed variables of rooms and users. Plain values: any thread may use its own copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/ParamValue.h"

namespace platform {

struct RoomVariable {
    std::string name;
    ParamValue value;

    friend bool operator==(const RoomVariable&, const RoomVariable&) = default;
};

struct UserVariable {
    std::string name;
    ParamValue value;

    friend bool operator==(const UserVariable&, const UserVariable&) = default;
};

// The server-side extension that runs a room's commands, named by an id and a class.
struct RoomExtension {
    std::string id;
    std::string className;

    friend bool operator==(const RoomExtension&, const RoomExtension&) = default;
};

struct RoomSettings {
    std::string name;
    std::string groupId = "default";
    bool isGame = false;
    int32_t maxUsers = 10;
    int32_t maxSpectators = 0;
    RoomExtension extension;
    std::vector<RoomVariable> variables;  // in this order
};

struct Room {
    int32_t id = 0;
    std::string name;
    std::string groupId;
    bool isGame = false;
    int32_t maxUsers = 0;
    int32_t maxSpectators = 0;
    int32_t userCount = 0;
    std::vector<RoomVariable> variables;

    [[nodiscard]] bool HasFreePlayerSlots() const { return userCount < maxUsers; }
    // The variable's value, or null when the room has none of that name.
    [[nodiscard]] const ParamValue* GetVariable(std::string_view variableName) const;
    // Replaces variables of the same name in place and appends new ones; returns the names
    // whose value changed or that are new, in the order given.
    std::vector<std::string> MergeVariables(const std::vector<RoomVariable>& changes);

    friend bool operator==(const Room&, const Room&) = default;
};

}  // namespace platform
