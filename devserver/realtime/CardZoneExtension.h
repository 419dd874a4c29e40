// The zone extension of the local realtime server for the card app's start-up commands:
// "keep-alive", the player's info a.1 and a.7, and the return-to-table check t.19. The local
// server runs no card tables, so t.19 never finds one and is not answered (the client sends
// t.1 only for a table to return to). What a client claims about itself is kept for its session
// as display data only: chips and gems belong to the web-service store, never to the client.
// Server thread only (the RealtimeServer calls it there; tests read through Execute).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "devserver/realtime/RealtimeExtension.h"

namespace devserver {

class CardZoneExtension : public RealtimeExtension {
public:
    // What a client told of itself in a.7.
    struct PlayerInfo {
        std::string name;
        std::string borderId;
    };

    void OnRequest(RealtimeServer& server, const RealtimeUser& sender, const std::string& cmd,
                   const platform::ParamObject& params, const platform::Room* room) override;
    void OnUserDisconnected(RealtimeServer& server, const RealtimeUser& user) override;

    [[nodiscard]] std::optional<PlayerInfo> Player(int32_t userId) const;

private:
    // False, with a log line, when the command names an account other than the sender's.
    static bool IsSender(const RealtimeUser& sender, const std::string& cmd,
                         const platform::ParamObject& params);

    std::map<int32_t, PlayerInfo> _players;  // by user id, for the session
};

}  // namespace devserver
