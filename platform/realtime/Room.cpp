/*
 * Finds and merges a room's variables by scanning the vector by name, so they keep their order and
 * the first entry of a name wins.
 */
#include "platform/realtime/Room.h"

namespace platform {

const ParamValue* Room::GetVariable(std::string_view variableName) const {
    for (const RoomVariable& variable : variables) {
        if (variable.name == variableName) {
            // Points into the vector, so a MergeVariables that appends can leave it dangling.
            return &variable.value;
        }
    }
    return nullptr;
}

std::vector<std::string> Room::MergeVariables(const std::vector<RoomVariable>& changes) {
    std::vector<std::string> changed;
    for (const RoomVariable& change : changes) {
        bool found = false;
        for (RoomVariable& variable : variables) {
            if (variable.name == change.name) {
                found = true;
                // An equal value is not reported: merging a=1 into a room holding a=1 returns an
                // empty list.
                if (!(variable.value == change.value)) {
                    variable.value = change.value;
                    changed.push_back(change.name);
                }
                break;
            }
        }
        if (!found) {
            variables.push_back(change);
            changed.push_back(change.name);
        }
    }
    return changed;
}

}  // namespace platform
