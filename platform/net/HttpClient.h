// HTTP/1.1 client (http and https) over Boost.Beast with a limit on the whole exchange.
// Send may be called from the main thread; the completion runs on the main thread through
// engine::MainThread, exactly once unless the request was cancelled first.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/IoThread.h"

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;                   // sent only when not empty
    std::chrono::milliseconds timeout{10000};  // resolve to last byte
    size_t maxBodyBytes = 8 * 1024 * 1024;
};

struct HttpResult {
    // False for failures below HTTP (refused, time-out, name resolution, TLS, malformed
    // answer); `error` then says why. Any HTTP status, 500 included, is ok.
    bool ok = false;
    std::string error;
    int status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Cancelling drops the completion: it will not be called. Main thread.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    void Cancel();
    [[nodiscard]] bool Pending() const;

    struct State;
    explicit HttpRequestHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;
    static HttpRequestHandle Send(HttpRequest request, Completion done,
                                  IoThread& io = IoThread::Shared());
    // application/x-www-form-urlencoded text of the fields, in order.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace platform
