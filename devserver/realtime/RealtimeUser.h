// A user logged in to a zone of the local realtime server, as extensions see it. Owned by the
// RealtimeServer and valid until the user disconnects; server thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/SessionVerifier.h"
#include "platform/realtime/Room.h"

namespace devserver {

class RealtimeUser {
public:
    RealtimeUser(int32_t id, std::string zone, VerifiedAccount account, uint64_t sessionId)
        : _id(id), _zone(std::move(zone)), _account(std::move(account)), _sessionId(sessionId) {}

    [[nodiscard]] int32_t Id() const { return _id; }
    // The user name is the account id.
    [[nodiscard]] const std::string& Name() const { return _account.id; }
    [[nodiscard]] const std::string& Zone() const { return _zone; }
    // Taken from the web-service session at login, never from the client.
    [[nodiscard]] const VerifiedAccount& Account() const { return _account; }
    // Set by the client: display data, not to be trusted for amounts.
    [[nodiscard]] const std::vector<platform::UserVariable>& Variables() const {
        return _variables;
    }
    [[nodiscard]] const std::vector<int32_t>& JoinedRooms() const { return _joinedRooms; }
    [[nodiscard]] bool IsInRoom(int32_t roomId) const;

private:
    friend class RealtimeServer;

    int32_t _id;
    std::string _zone;
    VerifiedAccount _account;
    uint64_t _sessionId;
    std::vector<platform::UserVariable> _variables;
    std::vector<int32_t> _joinedRooms;  // in join order
};

inline bool RealtimeUser::IsInRoom(int32_t roomId) const {
    for (int32_t id : _joinedRooms) {
        if (id == roomId) {
            return true;
        }
    }
    return false;
}

}  // namespace devserver
