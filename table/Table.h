// One row of the lobby's table list, built from a listed table and kept current by the
// table-info updates. A plain value, owned by the table manager's list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "table/TableMessages.h"

namespace krvo {

class Table {
public:
    Table() = default;
    explicit Table(TableInfoMessage record)
        : Id(record.Id),
          Seats(std::move(record.Seats)),
          Bets(record.Bets),
          Title(std::move(record.Title)),
          VariantId(record.VariantId),
          Type(record.TableType),
          GameType(record.GameType) {}

    int32_t Id = 0;
    std::vector<bool> Seats;  // true = free
    int64_t Bets = 0;
    std::string Title;
    int32_t VariantId = 0;
    int32_t Type = 0;
    int32_t GameType = 0;

    // Seat flags over the shorter of the two arrays (a table keeps its seat count), bets, title
    // and type; the variant and game type stay.
    void Update(const TableInfoMessage& record);
    // Nobody sits there.
    [[nodiscard]] bool IsEmpty() const;
};

}  // namespace krvo
