/*
 * Sends the agency's history and transfer events and adapts their replies to the caller's
 * callbacks. The history call turns the reply into records; the transfer call first checks the
 * target against the signed-in account, and after a success updates that account.
 */
#include "economy/AgencyService.h"

#include "backend/AccountManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

AgencyService& AgencyService::Intance() {
    static engine::RunLocal<AgencyService> instance;
    return instance.Get();
}

void AgencyService::GetTransaction(
    std::function<void(const std::vector<TransactionData>&)> callback,
    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_agency_transaction_get request;
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            auto rows = ReplyReader::Read<std::vector<TransactionData>>(ScriptData(response),
                                                                        "transactions");
            if (callback)
                callback(rows);
        },
        std::move(errorCallback));
}

void AgencyService::Transaction(const std::string& toId, int64_t chip, int64_t gem,
                                std::function<void()> callback, ErrorCallback errorCallback) {
    // The refusal runs errorCallback inside this call, before the caller gets control back, unlike
    // an error that comes with a reply.
    if (toId == AccountManager::Instance().MyAccount.Id()) {
        if (errorCallback)
            errorCallback(SAME_ID_ERROR);
        return;
    }
    MyQorvex::LogEventRequest_agency_transaction request;
    request.set_toId(toId).set_chip(chip).set_gem(gem);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
            // Runs even when the callback is empty; a callback that reads the count sees it
            // without this transfer.
            AccountManager::Instance().CounAgencyNumber();
        },
        std::move(errorCallback));
}

}  // namespace krvo
