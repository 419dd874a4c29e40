// The packs the local backend sells (devserver/data/shop_catalogue.json, or the file that
// KRVO_DEVSERVER_SHOP names) and the running sale-offs, kept with their end time in the
// store's database. The catalogue is read once per process and never changes; sale-offs are
// thread-safe through the database lock. Results are copies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Database.h"
#include "devserver/webservice/Router.h"

namespace devserver {

class ShopCatalogue {
public:
    [[nodiscard]] static std::filesystem::path Path();
    // The parsed file: {"shops", "gemShops", "sales"}, each an array (empty when missing).
    [[nodiscard]] static const Json& Packs();
    // The configuration record "shopConfig": {"shops": [{"id"}], "gemShops": [{"id"}]}, the
    // pack ids only.
    [[nodiscard]] static Json ConfigRecord();
    [[nodiscard]] static std::optional<Json> FindChipPack(std::string_view id);
    [[nodiscard]] static std::optional<Json> FindGemPack(std::string_view id);

    // The catalogue's sale-offs start, each for its duration, the first time a database
    // opens here.
    explicit ShopCatalogue(Database& db);
    // Sets (or replaces) the sale-off of a pack until the given time.
    void SetSaleOff(std::string_view packId, float percent, int64_t endsAtMs);
    // {pack id: {"id", "remainTime", "percent"}} of the sale-offs not yet ended, in pack id
    // order.
    [[nodiscard]] Json RunningSaleOffs(int64_t nowMs);
    // The extra share of the pack now, 0 when none runs.
    [[nodiscard]] float SalePercent(std::string_view packId, int64_t nowMs);

    // base + trunc(percent x base), the product in 32-bit floating point; never below base
    // nor beyond int64.
    [[nodiscard]] static int64_t WithSale(int64_t base, float percent);

private:
    Database& _db;
};

}  // namespace devserver
