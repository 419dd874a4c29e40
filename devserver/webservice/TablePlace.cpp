/*
 * Finds an account's place by asking the realtime server's card tables first and the room book
 * second, so someone recorded in both is placed at the card table.
 */
#include "devserver/webservice/TablePlace.h"

#include <algorithm>

#include "devserver/webservice/WebServiceServer.h"

namespace devserver {

bool TablePlace::Holds(const std::string& accountId) const {
    return std::find(everyone.begin(), everyone.end(), accountId) != everyone.end();
}

std::optional<TablePlace> PlaceOf(WebServiceServer& server, const std::string& accountId) {
    const bool cardTables = server.HasCardTables();
    if (cardTables) {
        if (auto table = server.CardTableOf(accountId)) {
            return TablePlace{RoomSeat{std::to_string(table->tableId), CardTablePresence::GAME_TYPE,
                                       std::to_string(table->variantId)},
                              table->Everyone(), true};
        }
    }
    RoomBook rooms(server.Store());
    auto seat = rooms.SeatOf(accountId);
    // With the realtime server's record a card table a client names is never taken.
    if (!seat || (cardTables && seat->gameType == CardTablePresence::GAME_TYPE))
        return std::nullopt;
    // The player list is read when asked and returned as a snapshot; later joins and leaves do not
    // show in it.
    return TablePlace{*seat, rooms.Players(*seat), false};
}

}  // namespace devserver
