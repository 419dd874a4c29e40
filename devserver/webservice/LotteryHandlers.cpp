// The lottery's seven events. The backend draws, issues tickets, ranks claims and pays; the
// client only names a pack size or a ticket id. Prices and prizes come from the configuration
// record "luckyTicketConfig" (winChips: the prize of ranks 0 to 4, the first also the pot a draw
// starts with); nothing is sold, given or claimed before its openTime.
#include <algorithm>

#include "devserver/webservice/LotteryBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;
using L = LotteryBook;

// Bounds one reply of Wons, however old the client's cursor is.
constexpr size_t kMaxWons = 20;

// The checked form of the configuration record. Once Config has returned it, the counts are not
// negative and winChips has exactly five entries, so a rank from 0 to 4 can index it directly.
struct LotteryConfig {
    int64_t costTicket = 0;
    int64_t freeTicket = 0;
    std::vector<int64_t> shopTickets;
    int64_t openTime = 0;
    std::vector<int64_t> winChips;
};

// A missing key gives an empty list, not an error. For shopTickets that means no pack can be
// bought; for winChips the size check in Config then refuses the configuration.
std::vector<int64_t> Counts(const Json& config, const char* key) {
    std::vector<int64_t> out;
    const Json list = config.value(key, Json::array());
    if (!list.is_array())
        throw RequestError("invalid_lucky_ticket_config");
    for (const Json& v : list) {
        if (!v.is_number_integer() || v.get<int64_t>() < 0)
            throw RequestError("invalid_lucky_ticket_config");
        out.push_back(v.get<int64_t>());
    }
    return out;
}

// Unlike in Counts, a missing key is refused here, because it reads as null and null is no
// integer.
int64_t Count(const Json& config, const char* key) {
    const Json v = config.value(key, Json());
    if (!v.is_number_integer() || v.get<int64_t>() < 0)
        throw RequestError("invalid_lucky_ticket_config");
    return v.get<int64_t>();
}

// A configuration the lottery cannot run on is refused, never indexed out of range.
LotteryConfig Config(RequestContext& ctx) {
    Json config = B::Config(ctx.store, "luckyTicketConfig");
    LotteryConfig out;
    out.costTicket = Count(config, "costTicket");
    out.freeTicket = Count(config, "freeTicket");
    out.shopTickets = Counts(config, "shopTickets");
    out.openTime = config.value("openTime", Json(0)).is_number_integer()
                       ? config["openTime"].get<int64_t>()
                       : throw RequestError("invalid_lucky_ticket_config");
    out.winChips = Counts(config, "winChips");
    if (out.winChips.size() != static_cast<size_t>(L::LAST_RANK) + 1)
        throw RequestError("invalid_lucky_ticket_config");
    return out;
}

// The opening moment itself counts as open. Buy, Claim and Free call this; Info, UserInfo, Get and
// Wons do not, so they answer before the opening too.
void CheckOpen(const LotteryConfig& config, int64_t now) {
    if (now < config.openTime)
        throw RequestError("lucky_ticket_not_open");
}

Json NumbersJson(const L::Numbers& numbers) {
    Json list = Json::array();
    for (int32_t n : numbers)
        list.push_back(n);
    return list;
}

Json DrawJson(const L::Draw& draw, int64_t now) {
    return Json{{"ticketNumbers", NumbersJson(draw.numbers)},
                {"expireTime", draw.expire},
                {"remainTime", std::max<int64_t>(0, draw.expire - now)},
                {"chip", draw.pot},
                {"time", draw.time}};
}

// Looks up the owner's name for each ticket; an account that is not found gives an empty name, not
// an error.
Json TicketJson(RequestContext& ctx, const L::Ticket& ticket) {
    auto owner = ctx.store.AccountById(ticket.owner);
    return Json{{"id", ticket.id},
                {"ticketNumbers", NumbersJson(ticket.numbers)},
                {"playerId", ticket.owner},
                {"winRank", ticket.winRank},
                {"time", ticket.time},
                {"chip", ticket.chip},
                {"name", owner ? owner->name : std::string()},
                {"used", ticket.used}};
}

Json UserJson(RequestContext& ctx, const std::string& accountId, int64_t now) {
    L& lottery = ctx.server.Lottery();
    // An account that never took a free ticket has FreeAt 0, so its remaining time is cut to 0,
    // which means ready.
    return Json{{"numberTickets", lottery.UnusedCount(accountId)},
                {"saveTicket", ""},
                {"freeRemainTime", std::max<int64_t>(0, lottery.FreeAt(accountId) - now)}};
}

// The first prize matters only when a draw is started here; a running draw keeps its pot even if
// the configuration has changed since.
L::Draw CurrentDraw(RequestContext& ctx, const LotteryConfig& config, int64_t now) {
    return ctx.server.Lottery().Current(now, config.winChips[0]);
}

Json Info(RequestContext& ctx) {
    B::Me(ctx);
    // One reading of the clock serves both the choice of the draw and its remaining time, so the
    // two agree. The request may itself start a new draw.
    const int64_t now = engine::Clock::NowUtcMs();
    LotteryConfig config = Config(ctx);
    return reply::Data(Json{{"luckyResult", DrawJson(CurrentDraw(ctx, config, now), now)}});
}

Json UserInfo(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    return reply::Data(Json{{"ticketUser", UserJson(ctx, me.id, engine::Clock::NowUtcMs())}});
}

// Shows the oldest unused ticket without using it up, so repeated calls give the same one until it
// is claimed.
Json Get(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    auto ticket = ctx.server.Lottery().NextUnused(me.id);
    if (!ticket)
        throw RequestError("no_lucky_ticket");
    return reply::Data(Json{{"ticket", TicketJson(ctx, *ticket)}});
}

Json Buy(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    const int64_t now = engine::Clock::NowUtcMs();
    LotteryConfig config = Config(ctx);
    CheckOpen(config, now);
    const int64_t count = attr::Int64(ctx.request, "numberTickets");
    // The test for a positive count is needed because Counts lets a 0 through in shopTickets, and
    // that would be a purchase of nothing.
    if (count <= 0 || std::find(config.shopTickets.begin(), config.shopTickets.end(), count) ==
                          config.shopTickets.end())
        throw RequestError("invalid_numberTickets");
    int64_t cost = 0;
    int64_t growth = 0;
    // Both products are checked before anything is written. With a costTicket of 5 and a
    // potPerTicket of 100, ten tickets cost 50 gems and raise the pot by 1000.
    if (__builtin_mul_overflow(count, config.costTicket, &cost) ||
        __builtin_mul_overflow(count, ctx.server.Lottery().Settings().potPerTicket, &growth))
        throw RequestError("invalid_lucky_ticket_config");
    L& lottery = ctx.server.Lottery();
    int64_t balance = 0;
    {
        // Payment, tickets and pot are committed together. A throw before Commit undoes them all,
        // so no gems are taken without tickets issued.
        Database::Transaction buy(ctx.store.Db());
        L::Draw draw = CurrentDraw(ctx, config, now);
        // A purchase is a credit of a negative amount, and an empty result is answered as too few
        // gems.
        auto paid = B::Credit(ctx, me.id, "gems", -cost, "lucky_ticket_buy");
        if (!paid)
            throw RequestError("not_enough_gem");
        balance = *paid;
        lottery.Issue(me.id, count, now);
        int64_t pot = 0;
        // A pot that would overflow stays as it was; the purchase still goes through.
        if (__builtin_add_overflow(draw.pot, growth, &pot))
            pot = draw.pot;
        lottery.SetPot(draw.id, pot);
        buy.Commit();
    }
    // Sent after the commit, so the client is not told of a balance that a rollback would take
    // back.
    B::PushBalance(ctx, me.id, "gems", balance, -cost, "lucky_ticket_buy");
    return reply::Data(Json{{"numberTickets", lottery.UnusedCount(me.id)}});
}

Json Claim(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    const int64_t now = engine::Clock::NowUtcMs();
    LotteryConfig config = Config(ctx);
    CheckOpen(config, now);
    const std::string ticketId = attr::String(ctx.request, "ticketId");
    L& lottery = ctx.server.Lottery();
    // Declared outside the transaction's block because the push and the reply need them once it
    // has closed.
    L::Draw draw;
    L::Ticket ticket;
    int32_t rank = L::NO_WIN;
    int64_t win = 0;
    int64_t balance = 0;
    {
        // The ticket is marked by one conditional update in the same unit as the payment: of
        // two claims of one ticket only the first changes a row, and only it pays.
        Database::Transaction claim(ctx.store.Db());
        // A ticket is ranked against the draw running at the claim, not the one at its purchase.
        // Reading the draw inside the transaction also keeps the pot paid out and the pot reset
        // the same.
        draw = CurrentDraw(ctx, config, now);
        // Another player's ticket reads as unknown: its id says nothing to a stranger.
        auto found = lottery.Find(ticketId, me.id);
        if (!found)
            throw RequestError("lucky_ticket_not_found");
        ticket = *found;
        rank = L::Rank(ticket.numbers, draw.numbers);
        // Rank 0 pays the grown pot, not winChips[0]. With winChips 1000, 500, 200, 50, 10, rank 2
        // pays 200. NO_WIN is -1, so it takes neither branch and win stays 0.
        if (rank == 0)
            win = draw.pot;
        else if (rank > 0)
            win = config.winChips[static_cast<size_t>(rank)];
        // A used ticket passes Find and is stopped here, before any chips are credited.
        if (!lottery.MarkClaimed(ticket.id, me.id, rank, win, draw.id, now))
            throw RequestError("lucky_ticket_used");
        ctx.server.Step("lottery_claim_marked");
        // A ticket that wins nothing changes no balance and writes no transaction.
        if (win > 0) {
            auto credited = B::Credit(ctx, me.id, "chips", win, "lucky_ticket_claim");
            if (!credited)
                throw RequestError("user_not_exists");
            balance = *credited;
        }
        // The jackpot is paid out whole; the draw's pot starts again.
        if (rank == 0) {
            lottery.SetPot(draw.id, config.winChips[0]);
            // Keeps the local copy equal to the row just written, so the reply shows the restarted
            // pot while chipWin holds the amount paid.
            draw.pot = config.winChips[0];
        }
        claim.Commit();
    }
    if (win > 0)
        B::PushBalance(ctx, me.id, "chips", balance, win, "lucky_ticket_claim");
    return reply::Data(Json{{"claimResult",
                             {{"ticketResult", DrawJson(draw, now)},
                              {"ticketUser", UserJson(ctx, me.id, now)},
                              {"winRank", rank},
                              {"chipWin", win},
                              {"ticketNumbers", NumbersJson(ticket.numbers)}}}});
}

Json Free(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    const int64_t now = engine::Clock::NowUtcMs();
    LotteryConfig config = Config(ctx);
    CheckOpen(config, now);
    L& lottery = ctx.server.Lottery();
    // A negative period counts as 0, which makes the next free ticket due at once.
    const int64_t period = std::max<int64_t>(0, lottery.Settings().freeTicketPeriod.count());
    {
        // The timer and the tickets change together: if Issue fails, the timer is not moved and
        // the player can try again.
        Database::Transaction take(ctx.store.Db());
        // The next time counts from now, not from when the last one fell due, so waiting longer
        // saves up no extra tickets. Taken at 1000 with a period of 500, the next is due at 1500.
        if (!lottery.TakeFree(me.id, now, now + period))
            throw RequestError("lucky_ticket_free_not_ready");
        lottery.Issue(me.id, config.freeTicket, now);
        take.Commit();
    }
    return reply::Data(
        Json{{"luckyTicket", lottery.UnusedCount(me.id)}, {"freeRemainTime", period}});
}

Json Wons(RequestContext& ctx) {
    B::Me(ctx);
    const int64_t now = engine::Clock::NowUtcMs();
    LotteryConfig config = Config(ctx);
    // Without a time the cursor is 0, which gives the newest wins of all.
    const int64_t after = attr::Int64Or(ctx.request, "time", 0);
    L& lottery = ctx.server.Lottery();
    Json wons = Json::array();
    for (const L::Ticket& row : lottery.WinsAfter(after, kMaxWons))
        wons.push_back(TicketJson(ctx, row));
    Json out = Json{{"wons", std::move(wons)}};
    // The list above spans all draws, but best looks at the current one alone. If this call has
    // just started a draw, or nobody has won in it yet, the field is left out.
    if (auto best = lottery.Best(CurrentDraw(ctx, config, now).id))
        out["best"] = TicketJson(ctx, *best);
    return reply::Data(std::move(out));
}

}  // namespace

// The handlers are local to this unit, so the router reaches them only through the names
// registered here.
void RegisterLotteryHandlers(Router& router) {
    router.OnEvent("lucky_ticket_info", Info);
    router.OnEvent("lucky_ticket_user_info", UserInfo);
    router.OnEvent("lucky_ticket_get", Get);
    router.OnEvent("lucky_ticket_buy", Buy);
    router.OnEvent("lucky_ticket_claim", Claim);
    router.OnEvent("lucky_ticket_free", Free);
    router.OnEvent("lucky_ticket_wons", Wons);
}

}  // namespace devserver
