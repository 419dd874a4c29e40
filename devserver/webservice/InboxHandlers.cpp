// The player's inbox. Every request works on the session's own messages only: a message of
// another account answers as if it did not exist. A message's packages are paid once: the
// claim is marked before anything is paid, so no failure or repeat can pay it twice.
#include "devserver/webservice/InboxBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

using B = ServiceBooks;

Json InboxGet(RequestContext& ctx) {
    B::Me(ctx);
    Json inboxs = Json::array();
    for (Json& inbox : InboxBook(ctx.store).ForAccount(ctx.session.accountId))
        inboxs.push_back(std::move(inbox));
    return reply::Data(Json{{"inboxs", inboxs}});
}

Json InboxRead(RequestContext& ctx) {
    B::Me(ctx);
    std::string inboxId = attr::String(ctx.request, "inboxId");
    bool isRead = attr::BoolOr(ctx.request, "isRead", true);
    InboxBook book(ctx.store);
    if (!book.Find(inboxId, ctx.session.accountId))
        throw RequestError("inbox_not_exists");
    book.SetRead(inboxId, ctx.session.accountId, isRead);
    return reply::Data(Json{{"inboxId", inboxId}, {"isRead", isRead}});
}

Json InboxClaim(RequestContext& ctx) {
    B::Me(ctx);
    std::string inboxId = attr::String(ctx.request, "inboxId");
    InboxBook book(ctx.store);
    auto inbox = book.Find(inboxId, ctx.session.accountId);
    if (!inbox)
        throw RequestError("inbox_not_exists");
    if ((*inbox)["isClaim"].get<bool>())
        throw RequestError("inbox_already_claimed");
    B::CheckPackages((*inbox)["packages"]);
    auto packages = book.TakeClaim(inboxId, ctx.session.accountId);
    if (!packages)
        throw RequestError("inbox_already_claimed");
    Json paid = B::PayPackages(ctx, ctx.session.accountId, *packages, "inbox_claim");
    return reply::Data(Json{{"inboxId", inboxId}, {"packages", paid}});
}

}  // namespace

void RegisterInboxHandlers(Router& router) {
    router.OnEvent("inbox_get", InboxGet);
    router.OnEvent("inbox_read", InboxRead);
    router.OnEvent("inbox_claim", InboxClaim);
}

}  // namespace devserver
