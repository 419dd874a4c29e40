#include "minigames/LuckyTicketService.h"

#include <utility>

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

LuckyTicketService& LuckyTicketService::Instance() {
    static engine::RunLocal<LuckyTicketService> instance;
    return instance.Get();
}

void LuckyTicketService::GetLuckyTicketResult(
    std::function<void(const std::optional<LuckyTicketResult>&)> callback,
    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_info request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            // A server without a draw answers without the member.
            LuckyTicketResultData =
                ReplyReader::ReadOptional<LuckyTicketResult>(ScriptData(response), "luckyResult");
            std::optional<LuckyTicketResult> result = LuckyTicketResultData;
            if (callback)
                callback(result);
            OnUpdateLuckyTicketResultHandler.Raise(result);
        },
        std::move(errorCallback));
}

}  // namespace krvo
