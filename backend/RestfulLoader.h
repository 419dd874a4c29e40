// Sends one plain-HTTP request as a timed routine of its component and hands back the status
// and body, or a failure text when no HTTP answer came (no connection, name resolution, or the
// 10 s limit of app time). One instance for the app (Singleton<RestfulLoader>::Instance(),
// null once the app quits), kept across scenes.
// Main thread only; callbacks run on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"

namespace krvo {

enum class HTTPMethod : int32_t { GET = 0, POST = 1, PUT = 2, UPDATE = 3, DELETE = 4 };

enum class ResponseCode : int32_t {
    OK = 200,
    BadRequest = 400,
    Forbidden = 403,
    NotFound = 404,
    Unauthorized = 401,
    NotAcceptable = 406,
    Conflict = 409,
    Unsupported = 415,
    InternalServerError = 500
};

struct RestfulResponse {
    std::string Url;
    int64_t ResponseCode = 0;
    std::string Data;
};

class RestfulLoader : public Singleton<RestfulLoader> {
public:
    static constexpr const char* TOKEN = "token";
    static constexpr double TIME_LIMIT_SECONDS = 10.0;

    using Form = std::vector<std::pair<std::string, std::string>>;
    using ResponseCallback = std::function<void(const RestfulResponse&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    // Calls exactly one of the callbacks (when set), never from inside Load.
    void Load(std::string url, std::optional<Form> bodyData, HTTPMethod method, std::string token,
              ResponseCallback responseCallback, ErrorCallback errorCallback);

private:
    engine::Routine Request(std::string url, std::optional<Form> bodyData, HTTPMethod method,
                            std::string token, ResponseCallback responseCallback,
                            ErrorCallback errorCallback);
};

}  // namespace krvo
