// Other players as others see them: batch lookups, the rankings and reports about a player.
#include <set>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

constexpr size_t MAX_LOOKUP = 100;
constexpr int64_t LEADERBOARD_ROWS = 50;
constexpr size_t MAX_REPORT_TEXT = 500;

// Answers in the order asked, but may hold fewer entries than the request: ids that are repeated,
// unknown, deleted or not strings are skipped without an error. Only a missing, non-array or
// overlong list fails as a whole, and its length is checked before repeats are dropped.
Json AccountGetAll(RequestContext& ctx) {
    auto ids = ctx.request.find("targetIds");
    if (ids == ctx.request.end() || !ids->is_array() || ids->size() > MAX_LOOKUP)
        throw RequestError("invalid_targetIds");
    AccountProfiles profiles(ctx.store.Db());
    Json out = Json::array();
    std::set<std::string> seen;
    for (const auto& id : *ids) {
        if (!id.is_string() || !seen.insert(id.get<std::string>()).second)
            continue;
        auto account = ctx.store.AccountById(id.get<std::string>());
        // The caller's own id gets the account form; everyone else goes through OtherPlayerJson.
        if (account && !account->deleted)
            out.push_back(account->id == ctx.session.accountId
                              ? profiles.AccountJson(*account)
                              : profiles.OtherPlayerJson(*account));
    }
    return reply::Data(Json{{"accountDatas", out}});
}

Json Row(int64_t rank, const std::string& id, int64_t value) {
    return Json{{"rank", rank}, {"userId", id}, {"value", value}};
}

// Builds the full ranking first, then drops removed players, and only then numbers the rows, so a
// removal leaves no gap: without the second of three players, the third becomes rank 2.
Json LeaderboardGet(RequestContext& ctx) {
    std::string board = attr::String(ctx.request, "leaderboardId");
    const char* column = nullptr;
    if (board == "topchip")
        column = "chips";
    else if (board == "topgem")
        column = "gems";
    else if (board != "toplove" && board != "EloRank")
        throw RequestError("invalid_leaderboardId");

    std::vector<std::pair<std::string, int64_t>> ranked;
    auto& db = ctx.store.Db();
    if (column) {
        auto lock = db.Lock();
        // A bound parameter cannot stand for a column name, so the name is joined into the text;
        // it is one of the two literals above, never text from the request.
        Statement s(db, std::string("SELECT id, ") + column +
                            " FROM accounts WHERE deleted = 0 ORDER BY " + column +
                            " DESC, created_at, id");
        while (s.Step())
            ranked.emplace_back(s.Text(0), s.Int(1));
    } else if (board == "toplove") {
        // The ids are collected first, so that the statement and the lock are gone before the
        // per-player values are read one by one.
        std::vector<std::string> ids;
        {
            auto lock = db.Lock();
            Statement s(db, "SELECT id FROM accounts WHERE deleted = 0 ORDER BY created_at, id");
            while (s.Step())
                ids.push_back(s.Text(0));
        }
        for (const auto& id : ids) {
            int64_t points = B::PlayerValue(ctx.store, "gift.held", id).value("points", int64_t{0});
            if (points > 0)
                ranked.emplace_back(id, points);
        }
        // The stable sort keeps players with equal points in the order of the query, oldest
        // account first, which is also how the chip and gem boards settle ties.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    // No rating is kept here, so that ranking is empty.
    // Staff take players off a board (the console's leaderboard removal).
    std::erase_if(ranked, [&](const auto& entry) {
        return B::PlayerValue(ctx.store, "leaderboard.removed", entry.first).value(board, false);
    });

    Json rows = Json::array();
    Json mine;
    // The loop runs past the rows that are sent, to find the caller's own place. A caller at index
    // 72 gets "myRanking" with rank 73, though "leaderboards" ends at rank 50. A caller who is not
    // ranked gets no "myRanking" at all.
    for (size_t i = 0; i < ranked.size(); ++i) {
        Json row = Row(static_cast<int64_t>(i) + 1, ranked[i].first, ranked[i].second);
        if (static_cast<int64_t>(i) < LEADERBOARD_ROWS)
            rows.push_back(row);
        if (ranked[i].first == ctx.session.accountId)
            mine = row;
    }
    Json data{{"leaderboards", rows}};
    if (!mine.is_null())
        data["myRanking"] = mine;
    return reply::Data(std::move(data));
}

// Everything is checked before the table is touched, so a refused report leaves no row. Players
// cannot report themselves or a deleted account.
Json ReportSend(RequestContext& ctx) {
    auto me = B::Me(ctx);
    std::string target = attr::String(ctx.request, "targetId");
    auto other = ctx.store.AccountById(target);
    if (!other || other->deleted || target == me.id)
        throw RequestError("invalid_targetId");
    auto types = ctx.request.find("reportTypes");
    static const std::set<std::string> known{"CHAT", "GAME_PLAY", "NAME"};
    if (types == ctx.request.end() || !types->is_array() || types->empty())
        throw RequestError("invalid_reportTypes");
    // One unknown type refuses the whole report.
    for (const auto& t : *types)
        if (!t.is_string() || !known.count(t.get<std::string>()))
            throw RequestError("invalid_reportTypes");
    std::string message = attr::StringOr(ctx.request, "message", "");
    // The limit counts bytes, so a message in accented letters reaches it with fewer than 500
    // characters.
    if (message.size() > MAX_REPORT_TEXT)
        throw RequestError("message_too_long");
    auto& db = ctx.store.Db();
    auto lock = db.Lock();
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS reports (
            from_id TEXT NOT NULL, target_id TEXT NOT NULL, types TEXT NOT NULL,
            message TEXT NOT NULL, sent INTEGER NOT NULL
        ))");
    Statement s(db,
                "INSERT INTO reports (from_id, target_id, types, message, sent) VALUES "
                "(?1, ?2, ?3, ?4, ?5)");
    // The types are kept as JSON text in one column, for example ["CHAT","NAME"], in the order
    // sent.
    s.Bind(1, me.id).Bind(2, target).Bind(3, types->dump()).Bind(4, message);
    s.Bind(5, engine::Clock::NowUtcMs()).Run();
    return reply::Data();
}

}  // namespace

void RegisterPlayerHandlers(Router& router) {
    router.OnEvent("account_get_all", AccountGetAll);
    router.OnEvent("leaderboard_get", LeaderboardGet);
    router.OnEvent("report_send", ReportSend);
}

}  // namespace devserver
