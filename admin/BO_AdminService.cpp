/*
 * Turns the console's admin actions into backend requests: a method fills one request object and
 * gives SendRequest a success handler and the caller's error callback. Plain serves replies whose
 * data is not needed, and Reading takes one typed value out of scriptData by its key.
 * System_BanStatus has its own handler because it reads two values, and the three ad changes have
 * theirs because they also raise an event. Input is passed on largely unchecked, so required
 * fields and lengths are the caller's job.
 */
#include "admin/BO_AdminService.h"

#include <algorithm>
#include <utility>

#include "backend/MyQorvex.h"
#include "backend/QorvexRequest.h"
#include "backend/ReplyReader.h"

namespace krvo {
namespace {

using Request = MyQorvex;

// A reply whose scriptData the caller does not read.
BaseServiceManager::SuccessHandler Plain(BO_AdminService::Done callback) {
    // The callback is moved into the handler because the reply comes after the calling method has
    // returned. It may be empty, and calling an empty std::function throws, hence the test.
    return [callback = std::move(callback)](const QorvexResponse&) {
        if (callback)
            callback();
    };
}

template <class T, class Callback>
BaseServiceManager::SuccessHandler Reading(const char* key, Callback callback) {
    // The handler keeps key as a bare pointer until the reply arrives, so it must point to text
    // that lives that long, such as the string literals passed below. Callback must be testable as
    // a bool, as std::function is. T cannot be deduced and is named at the call:
    // Reading<std::string>("newPassword", ...) gives the callback a string.
    return [key, callback = std::move(callback)](const QorvexResponse& response) {
        T value = ReplyReader::Read<T>(BaseServiceManager::ScriptData(response), key);
        if (callback)
            callback(value);
    };
}

}  // namespace

BO_AdminService& BO_AdminService::Instance() {
    // The holder is built on the first call. Callers ask for Instance() each time and do not store
    // the reference.
    static engine::RunLocal<BO_AdminService> instance;
    return instance.Get();
}

// Builds an object with one key, "packages", whose list keeps the order of the input. The
// gift-code popup's starting box gives two items, with the values 500000 and 10. With no packages
// the object is still built, from an empty list. The inbox and gift-code requests share this
// shape, so a change here reaches all four of them.
QxDataRequest BO_AdminService::PackagesObject(const std::vector<PackageData>& packages) {
    std::vector<QxDataRequest> items;
    items.reserve(packages.size());
    for (const PackageData& package : packages) {
        // A fresh item is needed on each turn, since the previous one has been moved into the
        // list.
        QxDataRequest item;
        item.AddString("type", package.type);
        item.AddNumber("value", package.value);
        items.push_back(std::move(item));
    }
    QxDataRequest object;
    object.AddQxDataRequestList("packages", items);
    return object;
}

// Despite its name this lists accounts: it sends the admin_account_all event and reads "accounts".
// The type goes to the server as given.
void BO_AdminService::GetNewsUser(const std::string& type, Accounts callback,
                                  ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_all request;
    request.set_type(type);
    SendRequest(request, Reading<std::vector<Account>>("accounts", std::move(callback)),
                std::move(errorCallback));
}

// The reply uses the same "accounts" key and list type as GetNewsUser, so a caller can show both
// results in the same way.
void BO_AdminService::SearchName(const std::string& name, Accounts callback,
                                 ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_search_name request;
    request.set_name(name);
    SendRequest(request, Reading<std::vector<Account>>("accounts", std::move(callback)),
                std::move(errorCallback));
}

// An id names a single account, so the reply is read as one Account under "accountData" and not as
// a list.
void BO_AdminService::GetAccount(const std::string& accountId,
                                 std::function<void(const Account&)> callback,
                                 ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_search_id request;
    request.set_targetId(accountId);
    SendRequest(request, Reading<Account>("accountData", std::move(callback)),
                std::move(errorCallback));
}

// Amounts and VIP points go as 64-bit integers, so that no whole amount is rounded.
void BO_AdminService::Account_ChangeChip(const std::string& accountId, int64_t chipChange,
                                         bool isShop, bool isVip, int64_t vipPoint, Done callback,
                                         ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_chip_change request;
    // The setters return the request, which allows the chain. The VIP point value is sent even
    // when isVip is false; no flag changes what else goes out.
    request.set_targetId(accountId)
        .set_chipChange(chipChange)
        .set_isShop(isShop)
        .set_isVip(isVip)
        .set_vipPoint(vipPoint);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

// Mirrors Account_ChangeChip except for the event and the amount's field, so a change to the
// shared arguments belongs in both.
void BO_AdminService::Account_ChangeGem(const std::string& accountId, int64_t gemChange,
                                        bool isShop, bool isVip, int64_t vipPoint, Done callback,
                                        ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_gem_change request;
    request.set_targetId(accountId)
        .set_gemChange(gemChange)
        .set_isShop(isShop)
        .set_isVip(isVip)
        .set_vipPoint(vipPoint);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

// The reply is not read for the name, so a caller that shows it must use the one it sent.
void BO_AdminService::Account_ChangeName(const std::string& accountId, const std::string& name,
                                         Done callback, ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_account_name_update request;
    request.set_targetId(accountId).set_name(name);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::GlobalChat_SendAll(const std::string& message, Done callback,
                                         ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_global_chat request;
    request.set_message(message);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::GlobalChat_Ban(const std::string& targetId, int32_t day, Done callback,
                                     ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_global_chat_ban request;
    // The day count is converted to float, like the other counts in this service. A float holds
    // whole numbers exactly up to 16,777,216, far above a usual number of days.
    request.set_targetId(targetId).set_dayTime(static_cast<float>(day));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::System_BanStatus(
    const std::string& targetId,
    std::function<void(const BanStatus&, const BanChatStatus&)> callback,
    ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_system_ban_status request;
    request.set_targetId(targetId);
    // Reading handles one key only, and this reply carries two. Both are read before the callback
    // runs, so it gets a matching pair from the same reply.
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse& response) {
            const QxData data = ScriptData(response);
            const auto ban = ReplyReader::Read<BanStatus>(data, "banData");
            const auto chat = ReplyReader::Read<BanChatStatus>(data, "banChatData");
            if (callback)
                callback(ban, chat);
        },
        std::move(errorCallback));
}

void BO_AdminService::System_SendMessageSystem(const std::string& accountId,
                                               const std::string& code, const std::string& message,
                                               bool needLogout, Done callback,
                                               ErrorCallback errorCallback) {
    // needLogout only travels with the message; nothing on this side logs the player out.
    Request::LogEventRequest_admin_system_message_send request;
    request.set_targetId(accountId).set_code(code).set_message(message).set_needLogout(needLogout);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::System_Ban(const std::string& targetId, const std::string& message,
                                 int64_t time, Done callback, ErrorCallback errorCallback) {
    // The ban uses a request type from QorvexRequest, where the other methods use log events from
    // MyQorvex. The time stays a 64-bit integer and is not converted, so the caller must already
    // have it in the form the server expects.
    QorvexRequest::BanPlayerRequest request;
    request.set_targetId(targetId).set_message(message).set_time(time);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::System_PlayerInfo(const std::string& targetId,
                                        std::function<void(const PlayerInfo&)> callback,
                                        ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_system_player_info request;
    request.set_targetId(targetId);
    SendRequest(request, Reading<PlayerInfo>("playerData", std::move(callback)),
                std::move(errorCallback));
}

// The new password is taken from the reply and not from the caller. It goes straight to the
// callback and is not kept here, so without a callback it is lost.
void BO_AdminService::System_ResetPassword(const std::string& targetId,
                                           std::function<void(const std::string&)> callback,
                                           ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_system_reset_password request;
    request.set_targetId(targetId);
    SendRequest(request, Reading<std::string>("newPassword", std::move(callback)),
                std::move(errorCallback));
}

void BO_AdminService::Shop_Sale_Add(const std::string& shopId, int64_t sale, int32_t saleDayTime,
                                    Done callback, ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_shop_sale_add request;
    request.set_shopId(shopId)
        .set_sale(static_cast<float>(sale))
        .set_saleDayTime(static_cast<float>(saleDayTime));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::Inbox_Send(const std::string& toId, const std::string& title,
                                 const std::string& message,
                                 const std::vector<PackageData>& packages, Done callback,
                                 ErrorCallback errorCallback) {
    // The packages travel in jsonData, wrapped by PackagesObject, while title and message are
    // fields of their own.
    Request::LogEventRequest_admin_inbox_send request;
    request.set_toId(toId).set_title(title).set_message(message).set_jsonData(
        PackagesObject(packages));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::Inbox_SendAll(const std::string& title, const std::string& message,
                                    const std::vector<PackageData>& packages, Done callback,
                                    ErrorCallback errorCallback) {
    // No recipient is set; the choice of event is what separates this from Inbox_Send.
    Request::LogEventRequest_admin_inbox_send_all request;
    request.set_title(title).set_message(message).set_jsonData(PackagesObject(packages));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::Ads_All(std::function<void(const std::vector<AdsService::Ads>&)> callback,
                              ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_ads_all request;
    SendRequest(request, Reading<std::vector<AdsService::Ads>>("allAds", std::move(callback)),
                std::move(errorCallback));
}

void BO_AdminService::Ads_Add(const AdsService::Ads& ads, Done callback,
                              ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_ads_add request;
    // Five fields of the record are sent. The click count is not among them, so a value set there
    // by the caller has no effect on the server.
    request.set_shortCode(ads.shortCode)
        .set_name(ads.name)
        .set_type(ads.type)
        .set_link(ads.link)
        .set_imageLink(ads.imageLink);
    // The handler holds its own copy of ads, as the caller's object may be gone by the time the
    // reply comes. It also captures this, so the service must outlive the request. The caller's
    // callback runs first and the event second, so subscribers hear of the ad after the caller has
    // reacted. A failed request raises no event.
    SendRequest(
        request,
        [this, ads, callback = std::move(callback)](const QorvexResponse&) {
            if (callback)
                callback();
            if (OnAds_AddHandler.HasSubscribers())
                OnAds_AddHandler.Raise(ads);
        },
        std::move(errorCallback));
}

void BO_AdminService::Ads_Update(const AdsService::Ads& ads, Done callback,
                                 ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_ads_update request;
    // The short code tells the server which ad to change. No earlier code is sent beside it, so
    // this call cannot express a change of the code itself.
    request.set_shortCode(ads.shortCode)
        .set_name(ads.name)
        .set_type(ads.type)
        .set_link(ads.link)
        .set_imageLink(ads.imageLink);
    // The copy in the handler is the record as it was sent. The editor's record is shared and may
    // be edited again before the reply, and subscribers still get the values that this request
    // carried.
    SendRequest(
        request,
        [this, ads, callback = std::move(callback)](const QorvexResponse&) {
            if (callback)
                callback();
            if (OnAds_UpdatedHandler.HasSubscribers())
                OnAds_UpdatedHandler.Raise(ads);
        },
        std::move(errorCallback));
}

void BO_AdminService::Ads_Delete(const std::string& shortCode, Done callback,
                                 ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_ads_delete request;
    request.set_shortCode(shortCode);
    // The event carries only the short code, as no record was passed in, so subscribers must find
    // their own entry by it. As with the other ad changes, the caller's callback comes first and a
    // failure raises nothing.
    SendRequest(
        request,
        [this, shortCode, callback = std::move(callback)](const QorvexResponse&) {
            if (callback)
                callback();
            if (OnAds_DetetedHandler.HasSubscribers())
                OnAds_DetetedHandler.Raise(shortCode);
        },
        std::move(errorCallback));
}

void BO_AdminService::Leaderboard_Remove(const std::string& leaderboardId,
                                         const std::string& targetId, Done callback,
                                         ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_leaderboard_user_remove request;
    // The request names one board and one target, so removal from several boards takes one call
    // for each.
    request.set_leaderboardId(leaderboardId).set_targetId(targetId);
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::GiftCode_CreateCode(
    int32_t number, int32_t expireDayTime, const std::vector<PackageData>& packages,
    std::function<void(const std::vector<std::string>&)> callback, ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_gift_code_create request;
    // The codes themselves are not sent, only how many are wanted. They come back under "codes",
    // and the callback gets that list without a check of its length against number.
    request.set_numberCode(static_cast<float>(number))
        .set_jsonData(PackagesObject(packages))
        .set_expireDayTime(static_cast<float>(expireDayTime));
    SendRequest(request, Reading<std::vector<std::string>>("codes", std::move(callback)),
                std::move(errorCallback));
}

void BO_AdminService::GiftCode_CreateGlobalCode(const std::string& code, int32_t expireDayTime,
                                                const std::vector<PackageData>& packages,
                                                Done callback, ErrorCallback errorCallback) {
    // The caller supplies the code, so the reply needs no reading and Plain is enough. Upper case
    // and minimum length are handled in BO_AddGiftCodePopup and not here, so another caller must
    // see to them itself.
    Request::LogEventRequest_admin_gift_code_global_create request;
    request.set_code(code)
        .set_jsonData(PackagesObject(packages))
        .set_expireDayTime(static_cast<float>(expireDayTime));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

void BO_AdminService::Transaction_GetTransactions(
    const std::string& targetId, int32_t page, int32_t limit,
    std::function<void(const std::vector<Transaction>&)> callback, ErrorCallback errorCallback) {
    Request::LogEventRequest_admin_transaction_get request;
    // A negative page is raised to 0, so -1 asks for page 0 while 3 stays 3. The limit is not
    // clamped and goes out as the caller gave it.
    request.set_targetId(targetId)
        .set_page(static_cast<float>(std::max(page, 0)))
        .set_limit(static_cast<float>(limit));
    SendRequest(request, Reading<std::vector<Transaction>>("transactions", std::move(callback)),
                std::move(errorCallback));
}

void BO_AdminService::BauCua_LockBauCua(int32_t dayTime, Done callback,
                                        ErrorCallback errorCallback) {
    // The event is a set_open one with dayTime as its only argument. The value is passed on as it
    // is, and nothing here decides between open and locked.
    Request::LogEventRequest_admin_baucua_set_open request;
    request.set_dayTime(static_cast<float>(dayTime));
    SendRequest(request, Plain(std::move(callback)), std::move(errorCallback));
}

}  // namespace krvo
