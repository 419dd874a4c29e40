// The dice game's web-service side: its lock, kept in the store's named value
// "baucua_unlock_at" written by the back office (and by tests): the dice opening time in
// milliseconds on the server clock (absent or past: open). The lottery is LotteryHandlers.cpp.
#include <algorithm>
#include <charconv>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace devserver {
namespace {

// The milliseconds left until the dice open; 0 when open. A stored time that is no number
// leaves the game open rather than locking it for ever, and says so.
Json BauCuaCheckUnlock(RequestContext& ctx) {
    int64_t remain = 0;
    if (auto stored = ctx.store.Value("baucua_unlock_at")) {
        int64_t at = 0;
        auto [end, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), at);
        if (ec != std::errc() || end != stored->data() + stored->size())
            engine::Log::Warning("[Devserver] baucua_unlock_at is not a time: " + *stored);
        else
            remain = std::max<int64_t>(0, at - engine::Clock::NowUtcMs());
    }
    return reply::Data(Json{{"remainTime", remain}});
}

}  // namespace

void RegisterMiniGameHandlers(Router& router) {
    router.OnEvent("baucua_check_unlock", BauCuaCheckUnlock);
}

}  // namespace devserver
