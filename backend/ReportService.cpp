/*
 * Packs a report into a request, sends it through the base class's SendRequest and tells the
 * caller only that it succeeded, not what the reply held.
 */
#include "backend/ReportService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

ReportService& ReportService::Instance() {
    static engine::RunLocal<ReportService> instance;
    return instance.Get();
}

void ReportService::Report(const std::string& targetId, const std::vector<std::string>& reportTypes,
                           const std::string& message, std::function<void()> callback,
                           ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_report_send request;
    request.set_targetId(targetId).set_reportTypes(reportTypes).set_message(message);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            // Calling an empty std::function throws, so the test lets callers pass none.
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

}  // namespace krvo
