// Server-side game logic attached to a zone or to a room of the local realtime server: it
// receives the extension requests of its zone or room and the users' comings and goings.
// Called on the server's thread only; a room's extension is owned by its room.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devserver/realtime/RealtimeUser.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/Room.h"

namespace devserver {

class RealtimeServer;

class RealtimeExtension {
public:
    virtual ~RealtimeExtension() = default;

    // room is null for a zone-level request.
    virtual void OnRequest(RealtimeServer& server, const RealtimeUser& sender,
                           const std::string& cmd, const platform::ParamObject& params,
                           const platform::Room* room) = 0;
    // A room's extension: why the user may not create (with the room not yet made) or join
    // the room, or nothing when it may. A refusal changes nothing and reaches the user as a
    // join error (a create error for a create without a join).
    virtual std::optional<std::string> Refusal(RealtimeServer&, const RealtimeUser&,
                                               const platform::Room&) {
        return std::nullopt;
    }
    virtual void OnUserLoggedIn(RealtimeServer&, const RealtimeUser&) {}
    virtual void OnUserJoinedRoom(RealtimeServer&, const RealtimeUser&, const platform::Room&) {}
    virtual void OnUserLeftRoom(RealtimeServer&, const RealtimeUser&, const platform::Room&) {}
    // After the user has left every room.
    virtual void OnUserDisconnected(RealtimeServer&, const RealtimeUser&) {}
    // Periodically, for a zone's and a room's extension (RealtimeServerSettings::tickInterval).
    virtual void OnTick(RealtimeServer&) {}
};

// Makes the extension of a new room.
using RealtimeExtensionFactory =
    std::function<std::unique_ptr<RealtimeExtension>(const platform::Room& room)>;

}  // namespace devserver
