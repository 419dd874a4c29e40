// The plain-HTTP paths under "/morvi-resful-service": the daily wheel and the device login.
// Every wheel path needs the "token" header with a web-service session token: the wheel pays
// chips, so the caller must be known. Called on the server's I/O thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

struct HttpAnswer {
    int status = 200;
    std::string body;
};

class RestfulService {
public:
    static constexpr const char* PREFIX = "/morvi-resful-service";
    static constexpr int64_t FREE_TOKEN_PERIOD_MS = 4LL * 3600 * 1000;
    static constexpr int64_t ADD_TOKEN_GEMS = 5;
    // The ledger type and log of an accepted spin.
    static constexpr const char* WHEEL_ENTRY = "daily_wheel";

    // Tells the account's clients of a balance change: account id, message key, data.
    using PushFunction =
        std::function<void(const std::string&, const std::string&, nlohmann::ordered_json)>;

    RestfulService(WebServiceStore& store, PushFunction push);

    HttpAnswer Handle(const std::string& method, const std::string& target,
                      const std::string& token, const std::string& body);

private:
    struct Wheel {
        int64_t tokens = 0;
        int64_t nextFreeAt = 0;
        int64_t chipResult = 0;
        std::optional<int64_t> pending;
    };
    Wheel LoadWheel(const std::string& accountId);
    void SaveWheel(const std::string& accountId, const Wheel& wheel);
    std::string WheelJson(const std::string& accountId, const Wheel& wheel) const;
    HttpAnswer DailyWheel(const std::string& method, const std::string& path,
                          const std::string& accountId);
    HttpAnswer Login(const std::string& body);

    WebServiceStore& _store;
    PushFunction _push;
    std::mt19937_64 _random;
};

}  // namespace devserver
