// The house ads players see: the list of one size class and the click report of a press.
// Staff manage the ads through the console's own events, on the same book.
#include "devserver/webservice/HouseAdBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"

namespace devserver {
namespace {

Json AdsAll(RequestContext& ctx) {
    ServiceBooks::Me(ctx);
    const std::string type = attr::StringOr(ctx.request, "type", "");
    if (type != HouseAdBook::BIG && type != HouseAdBook::SMALL)
        throw RequestError("invalid_type");
    return reply::Data(Json{{"allAds", HouseAdBook(ctx.store).List(type)}});
}

Json AdsOpen(RequestContext& ctx) {
    ServiceBooks::Me(ctx);
    HouseAdBook(ctx.store).CountClick(attr::String(ctx.request, "shortCode"));
    return reply::Data();
}

}  // namespace

void RegisterAdsHandlers(Router& router) {
    router.OnEvent("ads_all", AdsAll);
    router.OnEvent("ads_open", AdsOpen);
}

}  // namespace devserver
