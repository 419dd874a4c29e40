/*
 * Holds a player's borders as one JSON object, read and written whole; Add builds on Get, so the
 * first border is stored along with the next one gained.
 */
#include "devserver/webservice/OwnedBorders.h"

#include "devserver/webservice/ServiceBooks.h"

namespace devserver {
namespace {

constexpr const char* kValue = "border.owned";

}  // namespace

Json OwnedBorders::Get(WebServiceStore& store, std::string_view accountId) {
    Json owned = ServiceBooks::PlayerValue(store, kValue, accountId);
    // Rebuilt rather than appended to, so that the first border stands before those already
    // stored. Nothing is written here.
    if (!owned.contains(FIRST_BORDER)) {
        Json withFirst = Json{{FIRST_BORDER, NORMAL}};
        for (auto& [id, type] : owned.items())
            withFirst[id] = type;
        return withFirst;
    }
    return owned;
}

void OwnedBorders::Add(WebServiceStore& store, std::string_view accountId,
                       const std::string& borderId, const std::string& type) {
    Json owned = Get(store, accountId);
    if (owned.contains(borderId))
        return;
    owned[borderId] = type;
    ServiceBooks::SetPlayerValue(store, kValue, accountId, owned);
}

}  // namespace devserver
