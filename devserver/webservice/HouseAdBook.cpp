/*
 * Stores promotional ads in one table and checks each record before it is written. The constructor
 * creates the table and, only when it was missing, feeds the seed file through Add, so seeded ads
 * obey the same rules as those added later. Add and Edit validate through the helpers below before
 * they take the lock. Failures leave as RequestError codes, and the row count of a write tells
 * whether the short code was found.
 */
#include "devserver/webservice/HouseAdBook.h"

#include <cstdlib>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

// ReadRow reads these by position, so the order here and its indexes 0 to 5 must change together.
constexpr const char* kColumns = "short_code, name, link, image_link, type, clicked";

Json ReadRow(const Statement& s) {
    return Json{{"shortCode", s.Text(0)}, {"name", s.Text(1)}, {"link", s.Text(2)},
                {"imageLink", s.Text(3)}, {"type", s.Text(4)}, {"clicked", s.Int(5)}};
}

bool IsWebAddress(std::string_view url) {
    const std::string lower = engine::text::ToLowerAscii(url);
    // Points into the lower-case copy, which must therefore stay alive as long as this view is
    // used.
    std::string_view rest;
    if (lower.rfind("http://", 0) == 0)
        rest = std::string_view(lower).substr(7);
    else if (lower.rfind("https://", 0) == 0)
        rest = std::string_view(lower).substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;
    // No blanks or control characters: the address goes to a browser as one argument.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

// A missing or null key gives an empty string, and the caller decides whether that is acceptable.
// The bound counts bytes, not characters, and a text of exactly maxBytes passes.
std::string Member(const Json& ad, const char* key, size_t maxBytes) {
    auto it = ad.find(key);
    if (it == ad.end() || it->is_null())
        return {};
    if (!it->is_string() || it->get_ref<const std::string&>().size() > maxBytes)
        throw RequestError(std::string("invalid_") + key);
    return it->get<std::string>();
}

// The fields of an add or edit, checked; the short code is checked by the caller.
struct Fields {
    std::string name, link, imageLink, type;
};

Fields Checked(const Json& ad) {
    if (!ad.is_object())
        throw RequestError("invalid_ads");
    // Braced initialisers run left to right, so with several bad texts the first in this order
    // names the error. An empty name is accepted; an empty type or link fails the checks below.
    Fields f{Member(ad, "name", HouseAdBook::MAX_NAME), Member(ad, "link", HouseAdBook::MAX_LINK),
             Member(ad, "imageLink", HouseAdBook::MAX_LINK), Member(ad, "type", 16)};
    if (f.type != HouseAdBook::BIG && f.type != HouseAdBook::SMALL)
        throw RequestError("invalid_type");
    if (!IsWebAddress(f.link))
        throw RequestError("invalid_link");
    if (!IsWebAddress(f.imageLink))
        throw RequestError("invalid_imageLink");
    return f;
}

// Anything that is not an object counts as having no short code, so it is refused here before
// Checked sees it.
std::string ShortCode(const Json& ad) {
    std::string code = ad.is_object() ? Member(ad, "shortCode", HouseAdBook::MAX_SHORT_CODE) : "";
    if (code.empty())
        throw RequestError("invalid_shortCode");
    return code;
}

// A file that cannot be opened, bad JSON and a missing "ads" array all end the same way: an error
// in the log and an empty list, so the book still opens, without ads.
Json SeedAds() {
    const std::filesystem::path path = HouseAdBook::SeedPath();
    std::ifstream in(path, std::ios::binary);
    Json parsed = in ? Json::parse(in, nullptr, /*allow_exceptions=*/false) : Json();
    if (!parsed.is_object() || !parsed.contains("ads") || !parsed["ads"].is_array()) {
        engine::Log::Error("[Devserver] no house ads at " + path.string());
        return Json::array();
    }
    return parsed["ads"];
}

}  // namespace

// A non-empty environment variable wins, then the data directory set at build time. Without
// either, the path is derived from this source file: up from webservice to devserver, then into
// data.
std::filesystem::path HouseAdBook::SeedPath() {
    if (const char* path = std::getenv("KRVO_DEVSERVER_HOUSE_ADS"); path && *path)
        return path;
#ifdef KRVO_DEVSERVER_DATA_DIR
    return std::filesystem::path(KRVO_DEVSERVER_DATA_DIR) / "house_ads.json";
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "house_ads.json";
#endif
}

HouseAdBook::HouseAdBook(WebServiceStore& store) : _store(store) {
    Database& db = _store.Db();
    auto lock = db.Lock();
    // Must be asked before the table is created below; afterwards it would always be found and the
    // seed never loaded.
    Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'house_ads'");
    const bool fresh = !exists.Step();
    db.ExecOnce(R"sql(
        CREATE TABLE IF NOT EXISTS house_ads (
            seq INTEGER PRIMARY KEY AUTOINCREMENT,
            short_code TEXT NOT NULL UNIQUE,
            name TEXT NOT NULL,
            link TEXT NOT NULL,
            image_link TEXT NOT NULL,
            type TEXT NOT NULL,
            clicked INTEGER NOT NULL DEFAULT 0);
    )sql");
    // An existing table is left alone even when empty, so ads that staff deleted do not come back
    // on the next start.
    if (!fresh)
        return;
    for (const Json& ad : SeedAds()) {
        // Caught per ad, so one bad or duplicate entry is skipped and the rest still load. Add
        // takes the database lock again while this constructor holds it, so the lock has to be
        // re-entrant.
        try {
            Add(ad);
        } catch (const RequestError& e) {
            engine::Log::Warning("[Devserver] house ad skipped from the seed: " + e.Code());
        }
    }
}

Json HouseAdBook::List(std::string_view type) {
    auto lock = _store.Db().Lock();
    // Without a type the first condition holds for every row, so one statement serves both the
    // full and the filtered list. An unknown type gives an empty array, not an error.
    Statement s(_store.Db(), std::string("SELECT ") + kColumns +
                                 " FROM house_ads WHERE ?1 = '' OR type = ?1 ORDER BY seq");
    s.Bind(1, std::string(type));  // a null view would bind NULL, which equals nothing
    Json ads = Json::array();
    while (s.Step())
        ads.push_back(ReadRow(s));
    return ads;
}

Json HouseAdBook::Add(const Json& ad) {
    const std::string code = ShortCode(ad);
    const Fields f = Checked(ad);
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(),
                "INSERT INTO house_ads (short_code, name, link, image_link, type) "
                "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(short_code) DO NOTHING");
    s.Bind(1, code).Bind(2, f.name).Bind(3, f.link).Bind(4, f.imageLink).Bind(5, f.type);
    // A taken short code turns the insert into a no-op, so zero changed rows means a duplicate and
    // the existing ad stays as it was.
    if (s.Run() == 0)
        throw RequestError("ads_exists");
    return Json{{"shortCode", code},        {"name", f.name}, {"link", f.link},
                {"imageLink", f.imageLink}, {"type", f.type}, {"clicked", 0}};
}

// The short code only selects the row and cannot be changed here. SQLite counts matched rows even
// when the new values equal the old, so saving an ad unchanged is not mistaken for a missing one.
Json HouseAdBook::Edit(const Json& ad) {
    const std::string code = ShortCode(ad);
    const Fields f = Checked(ad);
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(),
                "UPDATE house_ads SET name = ?2, link = ?3, image_link = ?4, type = ?5 "
                "WHERE short_code = ?1");
    s.Bind(1, code).Bind(2, f.name).Bind(3, f.link).Bind(4, f.imageLink).Bind(5, f.type);
    if (s.Run() == 0)
        throw RequestError("ads_not_found");
    // Read back for the click count, which the request does not decide. The lock is still held, so
    // the row just updated is there to read.
    Statement read(_store.Db(),
                   std::string("SELECT ") + kColumns + " FROM house_ads WHERE short_code = ?1");
    read.Bind(1, code);
    read.Step();
    return ReadRow(read);
}

// The click count goes with the row; the same short code added again starts at zero and at the end
// of the list.
void HouseAdBook::Delete(std::string_view shortCode) {
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(), "DELETE FROM house_ads WHERE short_code = ?1");
    s.Bind(1, shortCode);
    if (s.Run() == 0)
        throw RequestError("ads_not_found");
}

void HouseAdBook::CountClick(std::string_view shortCode) {
    auto lock = _store.Db().Lock();
    // The addition happens inside the statement, so no click is lost between a read and a write.
    Statement s(_store.Db(), "UPDATE house_ads SET clicked = clicked + 1 WHERE short_code = ?1");
    s.Bind(1, shortCode);
    if (s.Run() == 0)
        throw RequestError("ads_not_found");
}

}  // namespace devserver
