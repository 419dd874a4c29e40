// Account events. The record carries what the backend keeps so far; balances come only from
// the backend's own books.
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

Json AccountJson(const AccountRecord& a) {
    return Json{{"id", a.id},
                {"name", a.name},
                {"chip", a.chips},
                {"gem", a.gems},
                {"createDate", a.createdAtMs},
                {"newPlayer", a.newPlayer},
                {"admin", a.isAdmin}};
}

Json AccountGet(RequestContext& ctx) {
    std::string target = attr::StringOr(ctx.request, "targetId", "");
    if (target.empty() || target == "NaN")
        target = ctx.session.accountId;
    auto account = ctx.store.AccountById(target);
    if (!account || account->deleted)
        throw RequestError("user_not_exists");
    return reply::Data(Json{{"accountData", AccountJson(*account)}});
}

}  // namespace

void RegisterAccountHandlers(Router& router) {
    router.OnEvent("account_get", AccountGet);
}

}  // namespace devserver
