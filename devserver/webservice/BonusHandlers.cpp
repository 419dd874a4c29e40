// The free-chip bonuses: the daily check-in (a plain and an ad reward per day of a cycle), the
// helper bonus for a player who has run low, the share bonus and the rewarded-ad rewards.
// Every amount comes from the configuration or the constants here, never from the request,
// and every claim is checked against what the player has already taken.
#include <algorithm>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// The helper bonus: a player below the floor may claim it a few times a day.
constexpr int64_t HELPER_FLOOR_CHIPS = 1000;
constexpr int64_t HELPER_PER_DAY = 3;
// Rewarded ads: five per cycle, then a wait.
constexpr int64_t ADS_PER_CYCLE = 5;
constexpr int64_t ADS_WAIT_MS = 600000;

// The chips of appConfig.bonus[name]: the amount the reward boxes show is the amount paid.
int64_t AppBonus(WebServiceStore& store, const char* name) {
    Json app = B::Config(store, "appConfig");
    auto bonus = app.find("bonus");
    if (bonus == app.end() || !bonus->is_object())
        throw RequestError("bonus_not_configured");
    auto it = bonus->find(name);
    if (it == bonus->end() || !it->is_number_integer() || it->get<int64_t>() < 0)
        throw RequestError("bonus_not_configured");
    return it->get<int64_t>();
}

Json Dailies(WebServiceStore& store) {
    Json bonus = B::Config(store, "bonusConfig");
    auto it = bonus.find("dailies");
    if (it == bonus.end() || !it->is_array() || it->empty())
        throw RequestError("bonus_not_configured");
    return *it;
}

// The daily state of the cycle that holds today; a cycle ends after one day per reward entry.
Json DailyState(RequestContext& ctx, size_t days, int64_t today) {
    Json state = B::PlayerValue(ctx.store, "bonus.daily", ctx.session.accountId);
    bool fresh = !state.contains("start") || !state["start"].is_number_integer() ||
                 !state.contains("normal") || !state["normal"].is_array() ||
                 state["normal"].size() != days || !state.contains("ads") ||
                 !state["ads"].is_array() || state["ads"].size() != days;
    if (!fresh) {
        int64_t start = state["start"].get<int64_t>();
        fresh = today < start || today - start >= static_cast<int64_t>(days);
    }
    if (fresh) {
        state = Json::object();
        state["start"] = today;
        state["normal"] = Json(std::vector<bool>(days, false));
        state["ads"] = Json(std::vector<bool>(days, false));
    }
    return state;
}

Json DailyReply(const Json& state, int64_t now, int64_t today) {
    Json out = Json::object();
    out["normal"] = state["normal"];
    out["ads"] = state["ads"];
    out["time"] = now;
    out["remainTime"] = (today + 1) * B::DAY_MS - now;
    out["currentDay"] = today - state["start"].get<int64_t>();
    return out;
}

Json DailyGet(RequestContext& ctx) {
    B::Me(ctx);
    int64_t now = engine::Clock::NowUtcMs();
    int64_t today = B::DayNumber(now);
    Json state = DailyState(ctx, Dailies(ctx.store).size(), today);
    B::SetPlayerValue(ctx.store, "bonus.daily", ctx.session.accountId, state);
    return reply::Data(Json{{"dailyBonus", DailyReply(state, now, today)}});
}

Json DailyClaim(RequestContext& ctx) {
    B::Me(ctx);
    bool isAds = attr::BoolOr(ctx.request, "isAds", false);
    int64_t now = engine::Clock::NowUtcMs();
    int64_t today = B::DayNumber(now);
    Json dailies = Dailies(ctx.store);
    Json state = DailyState(ctx, dailies.size(), today);
    size_t day = static_cast<size_t>(today - state["start"].get<int64_t>());
    const char* kind = isAds ? "ads" : "normal";
    if (state[kind][day].get<bool>())
        throw RequestError("bonus_already_claimed");
    const Json& entry = dailies[day];
    if (!entry.is_object() || !entry.contains(kind) || !entry[kind].is_object())
        throw RequestError("invalid_reward_config");
    Json rewards = entry[kind].value("packages", Json::array());
    B::CheckPackages(rewards);
    // The mark and the pay are one unit: a crash between them leaves neither.
    Database::Transaction unit(ctx.store.Db());
    state[kind][day] = true;
    B::SetPlayerValue(ctx.store, "bonus.daily", ctx.session.accountId, state);
    ctx.server.Step("daily_claim_marked");
    Json paid = B::PayPackages(ctx, ctx.session.accountId, rewards, "bonus_daily");
    unit.Commit();
    return reply::Data(Json{{"packages", paid}, {"dailyBonus", DailyReply(state, now, today)}});
}

int64_t HelperClaimsToday(RequestContext& ctx, int64_t today) {
    Json state = B::PlayerValue(ctx.store, "bonus.helper", ctx.session.accountId);
    if (state.value("day", int64_t{-1}) != today)
        return 0;
    return state.value("count", int64_t{0});
}

bool HelperAvailable(RequestContext& ctx, const AccountRecord& me, int64_t today) {
    return me.chips < HELPER_FLOOR_CHIPS && HelperClaimsToday(ctx, today) < HELPER_PER_DAY;
}

Json HelperCheck(RequestContext& ctx) {
    auto me = B::Me(ctx);
    int64_t today = B::DayNumber(engine::Clock::NowUtcMs());
    return reply::Data(Json{{"available", HelperAvailable(ctx, me, today)}});
}

Json HelperClaim(RequestContext& ctx) {
    auto me = B::Me(ctx);
    int64_t today = B::DayNumber(engine::Clock::NowUtcMs());
    if (!HelperAvailable(ctx, me, today))
        throw RequestError("bonus_not_available");
    int64_t chips = AppBonus(ctx.store, "help");
    B::SetPlayerValue(ctx.store, "bonus.helper", ctx.session.accountId,
                      Json{{"day", today}, {"count", HelperClaimsToday(ctx, today) + 1}});
    Json paid = B::PayPackages(ctx, ctx.session.accountId,
                               Json::array({{{"value", chips}, {"type", "CHIP"}}}), "bonus_helper");
    return reply::Data(Json{{"packages", paid}});
}

bool ShareAvailable(RequestContext& ctx, int64_t today) {
    Json state = B::PlayerValue(ctx.store, "bonus.share", ctx.session.accountId);
    return state.value("day", int64_t{-1}) != today;
}

Json ShareCheck(RequestContext& ctx) {
    B::Me(ctx);
    int64_t today = B::DayNumber(engine::Clock::NowUtcMs());
    return reply::Data(Json{{"available", ShareAvailable(ctx, today)}});
}

Json ShareClaim(RequestContext& ctx) {
    B::Me(ctx);
    int64_t today = B::DayNumber(engine::Clock::NowUtcMs());
    if (!ShareAvailable(ctx, today))
        throw RequestError("bonus_not_available");
    int64_t chips = AppBonus(ctx.store, "share");
    B::SetPlayerValue(ctx.store, "bonus.share", ctx.session.accountId, Json{{"day", today}});
    Json paid = B::PayPackages(ctx, ctx.session.accountId,
                               Json::array({{{"value", chips}, {"type", "CHIP"}}}), "bonus_share");
    return reply::Data(Json{{"packages", paid}});
}

// The ordinal the client sends is not trusted: the reward is the one of the next ad this
// account has not been paid for in its cycle.
Json AdsClaim(RequestContext& ctx) {
    B::Me(ctx);
    int64_t now = engine::Clock::NowUtcMs();
    Json state = B::PlayerValue(ctx.store, "bonus.ads", ctx.session.accountId);
    int64_t taken = std::clamp<int64_t>(state.value("taken", int64_t{0}), 0, ADS_PER_CYCLE);
    int64_t waitUntil = state.value("waitUntil", int64_t{0});
    if (taken >= ADS_PER_CYCLE) {
        if (now < waitUntil)
            throw RequestError("ads_limit");
        taken = 0;
    }
    int64_t ordinal = taken + 1;
    Json bonus = B::Config(ctx.store, "bonusConfig");
    Json rewards;
    for (const auto& entry : bonus.value("freeAds", Json::array()))
        if (entry.is_object() && entry.value("times", Json()) == ordinal)
            rewards = entry.value("packages", Json::array());
    if (rewards.is_null())
        throw RequestError("bonus_not_configured");
    B::CheckPackages(rewards);
    taken = ordinal;
    if (taken >= ADS_PER_CYCLE)
        waitUntil = now + ADS_WAIT_MS;
    B::SetPlayerValue(ctx.store, "bonus.ads", ctx.session.accountId,
                      Json{{"taken", taken}, {"waitUntil", waitUntil}});
    Json paid = B::PayPackages(ctx, ctx.session.accountId, rewards, "bonus_ads");
    return reply::Data(Json{{"reward", {{"current", taken}, {"packages", paid}}}});
}

}  // namespace

void RegisterBonusHandlers(Router& router) {
    router.OnEvent("bonus_daily_get", DailyGet);
    router.OnEvent("bonus_daily_claim", DailyClaim);
    router.OnEvent("bonus_helper_check", HelperCheck);
    router.OnEvent("bonus_helper_claim", HelperClaim);
    router.OnEvent("bonus_share_check", ShareCheck);
    router.OnEvent("bonus_share_claim", ShareClaim);
    router.OnEvent("bonus_ads_claim", AdsClaim);
}

}  // namespace devserver
