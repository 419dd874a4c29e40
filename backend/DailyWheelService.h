// The daily wheel's five calls on the plain-HTTP service, each answered with a typed
// ServiceResponse (data only for status 200); a network failure reaches no callback (the
// registry raises its internet-error event). Static; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "backend/QorvexRecord.h"
#include "backend/WebserviceManager.h"

namespace krvo {

struct DailyWheel {
    std::string accountId;
    int32_t tokenQuantity = 0;
    int64_t remainTimeFreeToken = 0;  // milliseconds; 0: a free token can be taken now
    int64_t chipResult = 0;

    [[nodiscard]] bool FreeToken() const { return remainTimeFreeToken == 0; }
    void SetRemainTimeFreeToken(int64_t remainTime) { remainTimeFreeToken = remainTime; }

    static constexpr auto Fields() {
        return std::tuple{RecordField("accountId", &DailyWheel::accountId),
                          RecordField("tokenQuantity", &DailyWheel::tokenQuantity),
                          RecordField("remainTimeFreeToken", &DailyWheel::remainTimeFreeToken),
                          RecordField("chipResult", &DailyWheel::chipResult)};
    }
};

struct DailyWheelResult {
    std::string accountId;
    int64_t chipResult = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("accountId", &DailyWheelResult::accountId),
                          RecordField("chipResult", &DailyWheelResult::chipResult)};
    }
};

class DailyWheelService {
public:
    template <class T>
    using Callback = std::function<void(const ServiceResponse<T>&)>;

    static void GetDailyWheel(Callback<DailyWheel> callback);
    static void GetFreeToken(Callback<DailyWheel> callback);
    static void GetResult(Callback<DailyWheelResult> callback);
    static void AddMore(Callback<DailyWheel> callback);
    static void AcceptDailyWheel(Callback<DailyWheel> callback);

private:
    template <class T>
    static void Load(const char* path, HTTPMethod method, Callback<T> callback);
};

}  // namespace krvo
