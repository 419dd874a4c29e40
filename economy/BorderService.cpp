/*
 * Sends the border requests to the server and turns the replies into typed records. The calls
 * share one pattern: fill a request, pass it to SendRequest, convert the script data, update
 * shared state, then call back. That state is UserBorderData, HasNewShopBorder and the account's
 * border, written first so that a callback already finds the new values. Buying has two layers:
 * the overload taking a record guards it with the owned mark, then relies on the overload taking
 * an id to send.
 */
#include "economy/BorderService.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

BorderService& BorderService::Instance() {
    static engine::RunLocal<BorderService> instance;
    return instance.Get();
}

// The requests run one after the other: the store page is asked for only once the equipped border
// has arrived. Each path ends in a single call of callback, which is not tested first, so it must
// not be empty.
void BorderService::InitService(InitCallback callback) {
    GetUserBorder(
        [this, callback](const UserBorder&) {
            // One entry is enough, since the page itself is dropped and only HasNewShopBorder is
            // wanted.
            GetBorderShops(
                0, 1, [callback](bool, const ShopBorderPage&) { callback(true); },
                [callback](const std::string&) { callback(false); });
        },
        [callback](const std::string&) { callback(false); });
}

void BorderService::GetUserBorder(std::function<void(const UserBorder&)> callback,
                                  ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_user_get request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            // The assignment fills the optional, so the dereferences below are valid.
            UserBorderData = QorvexHelper::ConvertTo<UserBorder>(
                ScriptData(response).GetQxData("borderUserData"));
            // An account that never chose keeps the border it has.
            if (!UserBorderData->borderId.empty())
                AccountManager::Instance().SetMyBorder(UserBorderData->borderId);
            if (callback)
                callback(*UserBorderData);
        },
        std::move(errorCallback));
}

void BorderService::GetOwnerBorders(int32_t page, int32_t limit,
                                    std::function<void(const OwnerBorderPage&)> callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_owner_gets request;
    // A float holds whole numbers exactly up to 16,777,216, so ordinary page numbers and limits
    // pass unchanged.
    request.set_page(static_cast<float>(page)).set_limit(static_cast<float>(limit));
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse& response) {
            OwnerBorderPage result = QorvexHelper::ConvertPagination<OwnerBorder>(
                ScriptData(response).GetQxData("paginationOwnerBorderDatas"));
            if (callback)
                callback(result);
        },
        std::move(errorCallback));
}

void BorderService::EquipUserBorder(const std::string& borderId, std::function<void()> callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_user_equip request;
    request.set_borderId(borderId);
    SendRequest(
        request,
        [borderId, callback = std::move(callback)](const QorvexResponse&) {
            // The lambda holds its own copy of the id, because the caller's reference may be gone
            // when the reply comes. A failed request never gets here, so the account keeps its old
            // border.
            AccountManager::Instance().SetMyBorder(borderId);
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void BorderService::GetBorderShops(int32_t page, int32_t limit,
                                   std::function<void(bool, const ShopBorderPage&)> callback,
                                   ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_shop_gets request;
    request.set_page(static_cast<float>(page)).set_limit(static_cast<float>(limit));
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            ShopBorderPage result = QorvexHelper::ConvertPagination<ShopBorder>(
                ScriptData(response).GetQxData("paginationBorderDatas"));
            // Beside "scriptData", not in it.
            HasNewShopBorder = response.GetBoolean("hasNewShopBorder");
            if (callback)
                callback(HasNewShopBorder, result);
        },
        std::move(errorCallback));
}

void BorderService::BuyBorder(const std::shared_ptr<ShopBorder>& shopBorderData,
                              std::function<void(const Border&)> callback,
                              ErrorCallback errorCallback) {
    // A null record ends the call silently: neither callback runs.
    if (!shopBorderData)
        return;
    if (shopBorderData->isOwner) {
        if (errorCallback)
            errorCallback(IS_OWNER_ERROR);
        return;
    }
    // Must be set before sending. If two buys come in a row, the first turns false into true and
    // the second stops at the test above.
    shopBorderData->isOwner = true;
    // Passing the id picks the string overload. The error lambda shares ownership of the record,
    // so the mark can be cleared even after the caller has let go of it.
    BuyBorder(shopBorderData->id, std::move(callback),
              [shopBorderData, errorCallback = std::move(errorCallback)](const std::string& error) {
                  // Cleared before errorCallback, so a caller that redraws there reads the border
                  // as not owned.
                  shopBorderData->isOwner = false;
                  if (errorCallback)
                      errorCallback(error);
              });
}

void BorderService::BuyBorder(const std::string& borderId,
                              std::function<void(const Border&)> callback,
                              ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_shop_buy request;
    request.set_borderId(borderId);
    SendRequest(
        request,
        [this, borderId, callback = std::move(callback)](const QorvexResponse& response) {
            Border bought =
                QorvexHelper::ConvertTo<Border>(ScriptData(response).GetQxData("borderData"));
            // Subscribers hear of the buy before the buyer's own callback does.
            OnBuyBorderCompleteHandler.Raise(borderId);
            if (callback)
                callback(bought);
        },
        std::move(errorCallback));
}

std::optional<BorderService::AvatarBorder> BorderService::FindBorderById(
    const std::string& id) const {
    // The first match in list order wins and is returned as a copy, so editing the result does not
    // change Borders.
    auto found = std::find_if(Borders.begin(), Borders.end(),
                              [&id](const AvatarBorder& border) { return border.id == id; });
    if (found == Borders.end())
        return std::nullopt;
    return *found;
}

}  // namespace krvo
