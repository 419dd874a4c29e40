// The dice game's web-service side: how long the dice game stays locked. RemainTime counts down
// each second between the server's answers, asked again each minute.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "backend/BaseServiceManager.h"

namespace krvo {

class BauCuaService : public BaseServiceManager {
public:
    [[nodiscard]] static BauCuaService& Instance();

    // Milliseconds until the dice game opens; -1 until the server has answered.
    int64_t RemainTime = -1;

    // Asks the server; on success stores its "remainTime" and calls callback with it.
    void CheckUnlock(std::function<void(int64_t)> callback, ErrorCallback errorCallback);

    void UpdateService() override;
    void UpdateServiceByMinute() override;
};

}  // namespace krvo
