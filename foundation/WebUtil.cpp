/*
 * Sends a GET request and, when it ends, reduces the network result and the HTTP status to one ok
 * flag, logs a failure and hands on the body.
 */
#include "foundation/WebUtil.h"

#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"

namespace krvo {

void WebUtil::GetText(const std::string& url,
                      std::function<void(bool, const std::string&)> callback) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeout = std::chrono::milliseconds(TIME_OUT_MS);
    platform::HttpClient::Send(
        std::move(request), [callback = std::move(callback)](const platform::HttpResult& result) {
            // Here result.ok alone is not enough: an answer with status 404 has to be reported as
            // false, while 304 passes.
            bool ok = result.ok && result.status < 400;
            if (!result.ok) {
                engine::Log::Error("WebUtil: " + result.error);
            } else if (!ok) {
                engine::Log::Error("WebUtil: HTTP " + std::to_string(result.status));
            }
            if (callback) {
                callback(ok, result.body);
            }
        });
}

}  // namespace krvo
