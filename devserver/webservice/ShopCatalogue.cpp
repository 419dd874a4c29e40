/*
 * Serves the shop's packs from a JSON file and its sales from the shop_sales table. The file is
 * read once, on the first call of Packs, and the static lookups work on that copy. The constructor
 * creates the table and fills it from the file's sales only when it did not exist before. After
 * that SetSaleOff changes a sale, and the two sale readers ignore those that have ended.
 */
#include "devserver/webservice/ShopCatalogue.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace devserver {
namespace {

// The list name must be one Packs guarantees, since indexing a const object with a missing key is
// undefined. The first match wins and is returned as a copy.
std::optional<Json> FindIn(const char* list, std::string_view id) {
    for (const Json& pack : ShopCatalogue::Packs()[list])
        if (pack.is_object() && pack.value("id", std::string()) == id)
            return pack;
    return std::nullopt;
}

}  // namespace

std::filesystem::path ShopCatalogue::Path() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("KRVO_DEVSERVER_SHOP"); path && *path)
        return path;
#ifdef KRVO_DEVSERVER_DATA_DIR
    return std::filesystem::path(KRVO_DEVSERVER_DATA_DIR) / "shop_catalogue.json";
#else
    // Two levels up from this source file is devserver, so the fallback is
    // devserver/data/shop_catalogue.json.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" /
           "shop_catalogue.json";
#endif
}

const Json& ShopCatalogue::Packs() {
    // Initialised once, even with several threads calling; a later edit of the file is seen only
    // after a restart.
    static const Json packs = [] {
        std::ifstream in(Path(), std::ios::binary);
        Json parsed = in ? Json::parse(in, nullptr, /*allow_exceptions=*/false) : Json();
        if (!parsed.is_object()) {
            engine::Log::Error("[Devserver] no shop catalogue at " + Path().string());
            parsed = Json::object();
        }
        // Fills in each missing or mistyped list, so callers can index and loop without checking,
        // even when the file could not be read.
        for (const char* list : {"shops", "gemShops", "sales"})
            if (!parsed.contains(list) || !parsed[list].is_array())
                parsed[list] = Json::array();
        return parsed;
    }();
    return packs;
}

Json ShopCatalogue::ConfigRecord() {
    Json record = Json::object();
    for (const char* list : {"shops", "gemShops"}) {
        Json ids = Json::array();
        // Only ids go into the record; the other members of a pack stay on the server. A pack
        // without a string id is left out.
        for (const Json& pack : Packs()[list])
            if (pack.is_object() && pack.value("id", Json()).is_string())
                ids.push_back(Json{{"id", pack["id"]}});
        record[list] = std::move(ids);
    }
    return record;
}

std::optional<Json> ShopCatalogue::FindChipPack(std::string_view id) {
    return FindIn("shops", id);
}

std::optional<Json> ShopCatalogue::FindGemPack(std::string_view id) {
    return FindIn("gemShops", id);
}

ShopCatalogue::ShopCatalogue(Database& db) : _db(db) {
    auto lock = _db.Lock();
    Statement exists(_db,
                     "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'shop_sales'");
    // Has to be asked before the CREATE below, after which the table is there in any case.
    bool fresh = !exists.Step();
    _db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS shop_sales (
            pack_id TEXT PRIMARY KEY,
            percent REAL NOT NULL,
            ends_at INTEGER NOT NULL);
    )sql");
    // An existing table is left alone, so a restart neither extends a sale from the file nor
    // overwrites one set later.
    if (!fresh)
        return;
    int64_t now = engine::Clock::NowUtcMs();
    for (const Json& sale : Packs()["sales"]) {
        if (!sale.is_object() || !sale.value("id", Json()).is_string() ||
            !sale.value("percent", Json()).is_number() ||
            !sale.value("durationMs", Json()).is_number_integer()) {
            engine::Log::Warning("[Devserver] malformed sale-off in the shop catalogue skipped");
            continue;
        }
        // Takes the database lock a second time while the constructor holds it, so that lock must
        // be re-entrant. Durations count from this first start.
        SetSaleOff(sale["id"].get<std::string>(), sale["percent"].get<float>(),
                   now + sale["durationMs"].get<int64_t>());
    }
}

void ShopCatalogue::SetSaleOff(std::string_view packId, float percent, int64_t endsAtMs) {
    auto lock = _db.Lock();
    Statement s(_db,
                "INSERT INTO shop_sales (pack_id, percent, ends_at) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(pack_id) DO UPDATE SET percent = ?2, ends_at = ?3");
    // Kept in millionths, so the float the client reads back is the one set.
    s.Bind(1, packId)
        .Bind(2, static_cast<int64_t>(std::llround(static_cast<double>(percent) * 1e6)))
        .Bind(3, endsAtMs)
        .Run();
}

Json ShopCatalogue::RunningSaleOffs(int64_t nowMs) {
    auto lock = _db.Lock();
    Statement s(_db,
                "SELECT pack_id, percent, ends_at FROM shop_sales WHERE ends_at > ?1 ORDER BY "
                "pack_id");
    s.Bind(1, nowMs);
    Json sales = Json::object();
    while (s.Step()) {
        // The query keeps only end times after nowMs, so remainTime is at least 1.
        float percent = static_cast<float>(static_cast<double>(s.Int(1)) / 1e6);
        sales[s.Text(0)] =
            Json{{"id", s.Text(0)}, {"remainTime", s.Int(2) - nowMs}, {"percent", percent}};
    }
    return sales;
}

float ShopCatalogue::SalePercent(std::string_view packId, int64_t nowMs) {
    auto lock = _db.Lock();
    Statement s(_db, "SELECT percent FROM shop_sales WHERE pack_id = ?1 AND ends_at > ?2");
    s.Bind(1, packId).Bind(2, nowMs);
    if (!s.Step())
        return 0.0f;
    return static_cast<float>(static_cast<double>(s.Int(0)) / 1e6);
}

int64_t ShopCatalogue::WithSale(int64_t base, float percent) {
    // Written as a negated comparison so that NaN also returns the base.
    if (!(percent > 0.0f) || base <= 0)
        return base;
    // The percent is a fraction of the base: 0.25 on 1000 adds 250 and gives 1250. The cast below
    // drops what is left of a whole unit, so 0.25 on 10 adds 2.
    float extra = percent * static_cast<float>(base);
    // Beyond int64 the bonus is refused rather than wrapped.
    if (!(extra < 9.2e18f))
        return base;
    int64_t bonus = static_cast<int64_t>(extra);
    int64_t total = 0;
    if (__builtin_add_overflow(base, bonus, &total))
        return base;
    return total;
}

}  // namespace devserver
