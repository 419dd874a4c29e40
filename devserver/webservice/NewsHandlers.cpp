// Hot news (the notable events the home ticker scrolls), the news feed with its likes, and
// gift codes. Hot news and news are written by the back office or by the games into their
// tables; a like counts once per player.
#include "devserver/webservice/GiftCodeBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// With 25 lines newer than the client's, the newest 20 are sent and the oldest five are left out.
constexpr int64_t HOT_NEWS_ROWS = 20;

// HotNewsGet, NewsAll and NewsVote call this before they take the lock for their own queries, so
// the tables exist on a new database; on later calls IF NOT EXISTS leaves the tables as they are.
// The three-column primary key of news_votes holds the voting rule: one row per player, news item
// and kind.
void Schema(Database& db) {
    auto lock = db.Lock();
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS hot_news (
            id TEXT PRIMARY KEY, type TEXT NOT NULL, message TEXT NOT NULL,
            value1 TEXT NOT NULL DEFAULT '', value2 TEXT NOT NULL DEFAULT '',
            language_key TEXT NOT NULL DEFAULT '', time INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS news (
            id TEXT PRIMARY KEY, title TEXT NOT NULL, message TEXT NOT NULL,
            link TEXT NOT NULL DEFAULT '', image_link TEXT NOT NULL DEFAULT '',
            icon_link TEXT NOT NULL DEFAULT '', time INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS news_votes (
            news_id TEXT NOT NULL, account_id TEXT NOT NULL, kind TEXT NOT NULL,
            PRIMARY KEY (news_id, account_id, kind)
        ))");
    GiftCodeBook::Schema(db);
}

// The lines newer than the client's newest, newest first. "time" may arrive rounded as a
// 32-bit float; a line is only ever sent again, never lost, by that rounding.
Json HotNewsGet(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    // A request without "time" counts from 0 and so gets the newest lines there are.
    int64_t after = attr::Int64Or(ctx.request, "time", 0);
    auto lock = db.Lock();
    Statement s(db,
                "SELECT id, type, message, value1, value2, language_key, time FROM hot_news "
                "WHERE time > ?1 ORDER BY time DESC, id LIMIT ?2");
    s.Bind(1, after).Bind(2, HOT_NEWS_ROWS);
    Json lines = Json::array();
    while (s.Step())
        lines.push_back(Json{{"id", s.Text(0)},
                             {"type", s.Text(1)},
                             {"message", s.Text(2)},
                             {"value1", s.Text(3)},
                             {"value2", s.Text(4)},
                             {"languageKey", s.Text(5)},
                             {"time", s.Int(6)}});
    return reply::Data(Json{{"hotNewsDatas", lines}});
}

// Takes no lock itself; NewsAll holds it around the calls. An item nobody voted on counts as 0.
int64_t Votes(Database& db, const std::string& newsId, const char* kind) {
    Statement s(db, "SELECT COUNT(*) FROM news_votes WHERE news_id = ?1 AND kind = ?2");
    s.Bind(1, newsId).Bind(2, kind);
    return s.Step() ? s.Int(0) : 0;
}

// Unlike hot news this has no row limit, and each item costs two more count queries: 30 items make
// 60. The lock is held over the whole loop, so nobody else who takes it can change the votes
// between two items.
Json NewsAll(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    auto lock = db.Lock();
    Statement s(db,
                "SELECT id, title, message, link, image_link, icon_link, time FROM news ORDER "
                "BY time DESC, id");
    Json items = Json::array();
    while (s.Step()) {
        std::string id = s.Text(0);
        items.push_back(Json{{"id", id},
                             {"title", s.Text(1)},
                             {"message", s.Text(2)},
                             {"like", Votes(db, id, "like")},
                             {"dislike", Votes(db, id, "dislike")},
                             {"link", s.Text(3)},
                             {"imageLink", s.Text(4)},
                             {"iconLink", s.Text(5)},
                             {"when", s.Int(6)}});
    }
    return reply::Data(Json{{"news", items}});
}

Json NewsVote(RequestContext& ctx, const char* kind) {
    auto& db = ctx.store.Db();
    Schema(db);
    std::string newsId = attr::String(ctx.request, "newsId");
    auto lock = db.Lock();
    Statement exists(db, "SELECT 1 FROM news WHERE id = ?1");
    exists.Bind(1, newsId);
    // The votes table has no foreign key to news, so this check is what keeps votes for unknown
    // ids out. It runs under the same lock as the insert below.
    if (!exists.Step())
        throw RequestError("news_not_exists");
    // A repeated vote hits the primary key, is ignored and is still answered as a success. Since
    // the kind is part of the key, a player who likes twice and then dislikes adds one to each
    // count.
    Statement s(db,
                "INSERT OR IGNORE INTO news_votes (news_id, account_id, kind) VALUES (?1, ?2, "
                "?3)");
    s.Bind(1, newsId).Bind(2, ctx.session.accountId).Bind(3, kind).Run();
    return reply::Data();
}

Json GiftCodeClaim(RequestContext& ctx) {
    B::Me(ctx);
    std::string code = attr::String(ctx.request, "code");
    return reply::Data(Json{{"giftPackages", GiftCodeBook::Claim(ctx, code)}});
}

}  // namespace

// Likes and dislikes share NewsVote; the lambdas supply the kind, because a handler is given only
// the request context.
void RegisterNewsHandlers(Router& router) {
    router.OnEvent("hot_news_get", HotNewsGet);
    router.OnEvent("news_all", NewsAll);
    router.OnEvent("news_like", [](RequestContext& ctx) { return NewsVote(ctx, "like"); });
    router.OnEvent("news_dislike", [](RequestContext& ctx) { return NewsVote(ctx, "dislike"); });
    router.OnEvent("gift_code_claim", GiftCodeClaim);
}

}  // namespace devserver
