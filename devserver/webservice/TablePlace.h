// Where an account is for the table events: the card table it sits at or watches (the
// realtime server's record, when the server has one) or the dice room it last joined (the
// room book). Table chat, gifts, invitations and friends' table status all ask here, so they
// agree. Any thread (the store's lock and the realtime side's own lock).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devserver/webservice/RoomBook.h"

namespace devserver {

class WebServiceServer;

struct TablePlace {
    RoomSeat seat;  // a card table's id and variant id as decimal text, game type "krvo"
    std::vector<std::string> everyone;  // seated people, then watchers (rooms: join order)
    bool cardTable = false;

    [[nodiscard]] bool Holds(const std::string& accountId) const;
};

[[nodiscard]] std::optional<TablePlace> PlaceOf(WebServiceServer& server,
                                                const std::string& accountId);

}  // namespace devserver
