/*
 * Packs a player's account into four data objects and sends them as a single transfer request.
 * TransferData calls the four static builders, which only read their arguments and keep no state,
 * so each can also be used alone. The reply's content is not read; success just runs the callback.
 */
#include "backend/TransferService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

TransferService& TransferService::Instance() {
    static engine::RunLocal<TransferService> instance;
    return instance.Get();
}

// Level data and game counters go into nested objects of their own, while name, balances and dates
// sit at the top. The key strings are what the backend receives, so renaming one changes the
// request.
QxDataRequest TransferService::AccountData(const krvo::Account& account) {
    QxDataRequest experience;
    // The casts hand AddNumber an explicit 64-bit integer, whatever width the account field has.
    experience.AddNumber("level", static_cast<int64_t>(account.experience.level));
    experience.AddNumber("current", account.experience.current);
    experience.AddNumber("full", account.experience.full);
    const auto& s = account.statistics;
    QxDataRequest statistics;
    statistics.AddNumber("gamesWon", static_cast<int64_t>(s.gamesWon));
    statistics.AddNumber("games", static_cast<int64_t>(s.games));
    statistics.AddNumber("chopPig", static_cast<int64_t>(s.chopPig));
    statistics.AddNumber("whiteWin", static_cast<int64_t>(s.whiteWin));
    statistics.AddNumber("keepPig", static_cast<int64_t>(s.keepPig));
    statistics.AddNumber("combStraight", static_cast<int64_t>(s.combStraight));
    statistics.AddNumber("fourOfKind", static_cast<int64_t>(s.fourOfKind));
    QxDataRequest out;
    out.AddString("name", account.name);
    out.AddNumber("chip", account.chip);
    out.AddNumber("gem", account.gem);
    out.AddNumber("createDate", account.createDate);
    out.AddNumber("purchasedCount", static_cast<int64_t>(account.purchasedCount));
    // The flag is sent as false for every account; it is not taken from the account.
    out.AddBoolen("vip", false);
    out.AddQxDataRequest("experience", experience);
    out.AddQxDataRequest("statistics", statistics);
    return out;
}

QxDataRequest TransferService::BorderData(const krvo::Account& account,
                                          const std::vector<std::string>& ownerBorders) {
    QxDataRequest borders;
    // Ownership is written as one key per border id with the value 1: owning border_0 and border_3
    // gives two entries, border_0 = 1 and border_3 = 1. With no owned borders the object is still
    // sent, empty.
    for (const auto& id : ownerBorders)
        borders.AddNumber(id, int64_t{1});
    QxDataRequest out;
    out.AddString("borderId", account.borderId);
    out.AddQxDataRequest("borders", borders);
    return out;
}

// The list is wrapped in an object under "friends", giving this part the same object form as the
// other three.
QxDataRequest TransferService::FriendData(const std::vector<std::string>& friends) {
    QxDataRequest out;
    out.AddStringList("friends", friends);
    return out;
}

QxDataRequest TransferService::IngameGiftData(const krvo::Account& account) {
    // Each gift becomes an object with its id and count, in the account's order. An account
    // without gifts sends an empty list beside its points.
    std::vector<QxDataRequest> gifts;
    for (const auto& gift : account.ingameGift.gifts) {
        QxDataRequest item;
        item.AddString("giftId", gift.giftId);
        item.AddNumber("number", static_cast<int64_t>(gift.number));
        gifts.push_back(std::move(item));
    }
    QxDataRequest out;
    out.AddNumber("point", static_cast<int64_t>(account.ingameGift.point));
    out.AddQxDataRequestList("gifts", gifts);
    return out;
}

void TransferService::TransferData(const krvo::Account& account,
                                   const std::vector<std::string>& ownerBorders,
                                   const std::vector<std::string>& friends,
                                   std::function<void()> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_transfer_account request;
    // All four objects are built before SendRequest is called, so the request is filled from the
    // account as it stands at this moment.
    request.set_accountData(AccountData(account))
        .set_borderData(BorderData(account, ownerBorders))
        .set_friendData(FriendData(friends))
        .set_ingameGiftData(IngameGiftData(account));
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

}  // namespace krvo
