// Where each player is, as the player's table events report it: the card table or dice room
// last joined and not left. The gift and table-chat handlers take their recipients from it,
// and the friend handlers the table shown beside a friend. Thread-safe through the store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

struct RoomSeat {
    std::string tableId;
    std::string gameType;
    std::string tableType;
};

class RoomBook {
public:
    explicit RoomBook(WebServiceStore& store);

    void Join(std::string_view accountId, const RoomSeat& seat);
    void Leave(std::string_view accountId);
    [[nodiscard]] std::optional<RoomSeat> SeatOf(std::string_view accountId);
    // Everyone in the same table or room, in join order.
    [[nodiscard]] std::vector<std::string> Players(const RoomSeat& seat);

private:
    WebServiceStore& _store;
};

}  // namespace devserver
