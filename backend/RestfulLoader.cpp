/*
 * Runs an HTTP transfer as a coroutine and hands the outcome to at most one of two callbacks. Load
 * starts the routine; Request waits a frame, builds and sends the request, then waits until a
 * shared slot is filled or the time limit passes.
 */
#include "backend/RestfulLoader.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpClient.h"

namespace krvo {

void RestfulLoader::Load(std::string url, std::optional<Form> bodyData, HTTPMethod method,
                         std::string token, ResponseCallback responseCallback,
                         ErrorCallback errorCallback) {
    StartRoutine(Request(std::move(url), std::move(bodyData), method, std::move(token),
                         std::move(responseCallback), std::move(errorCallback)));
}

// Parameters are taken by value because the coroutine outlives the call to Load; references would
// dangle after the first wait.
engine::Routine RestfulLoader::Request(std::string url, std::optional<Form> bodyData,
                                       HTTPMethod method, std::string token,
                                       ResponseCallback responseCallback,
                                       ErrorCallback errorCallback) {
    co_await engine::Wait::Frame();

    platform::HttpRequest request;
    request.url = url;
    switch (method) {
        case HTTPMethod::GET:
            request.method = "GET";
            break;
        case HTTPMethod::POST:
            request.method = "POST";
            request.contentType = "application/x-www-form-urlencoded";
            if (bodyData)
                request.body = platform::HttpClient::FormEncode(*bodyData);
            break;
        case HTTPMethod::PUT:
        // UPDATE has no HTTP verb of its own here and goes out as PUT.
        case HTTPMethod::UPDATE:
            request.method = "PUT";
            request.contentType = "application/x-www-form-urlencoded";
            if (bodyData)
                request.body = platform::HttpClient::FormEncode(*bodyData);
            break;
        case HTTPMethod::DELETE:
            request.method = "DELETE";
            break;
    }
    if (!token.empty())
        request.headers.emplace_back(TOKEN, token);
    // The limit counts app time; the transfer's own limit only backs it up.
    request.timeout =
        std::chrono::milliseconds(static_cast<int64_t>(TIME_LIMIT_SECONDS * 1000) + 2000);

    // The transfer's callback holds its own pointer to this slot, so it can still write there
    // after the routine has ended.
    auto result = std::make_shared<std::optional<platform::HttpResult>>();
    // Stopping the routine (its component destroyed) cancels the transfer too.
    struct CancelOnExit {
        platform::HttpRequestHandle handle;
        ~CancelOnExit() { handle.Cancel(); }
    } transfer{platform::HttpClient::Send(
        request, [result](const platform::HttpResult& r) { *result = r; })};

    const double start = engine::Time::UnscaledTime();
    co_await engine::Wait::Until([&] {
        return result->has_value() || engine::Time::UnscaledTime() - start >= TIME_LIMIT_SECONDS;
    });
    // Tests the slot, not the clock, so an answer that arrives just as the limit passes still
    // counts.
    if (!result->has_value()) {
        if (errorCallback)
            errorCallback("Request timeout");
        co_return;
    }
    const platform::HttpResult& answer = **result;
    if (!answer.ok) {
        if (errorCallback)
            errorCallback(answer.error);
        co_return;
    }
    // The response carries the requested url, which is why it was copied into the request and not
    // moved.
    if (responseCallback)
        responseCallback(RestfulResponse{url, answer.status, answer.body});
}

}  // namespace krvo
