/*
 * Copies an update into a lobby row and judges emptiness by the free flags; a row without seats
 * counts as empty.
 */
#include "table/Table.h"

#include <algorithm>

namespace krvo {

void Table::Update(const TableInfoMessage& record) {
    const size_t count = std::min(Seats.size(), record.Seats.size());
    for (size_t i = 0; i < count; ++i) {
        Seats[i] = record.Seats[i];
    }
    Bets = record.Bets;
    Title = record.Title;
    Type = record.TableType;
}

bool Table::IsEmpty() const {
    return std::all_of(Seats.begin(), Seats.end(), [](bool free) { return free; });
}

}  // namespace krvo
