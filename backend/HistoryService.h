// The table-history hooks the in-game scene calls at a game's start, at each chip change and at
// its end. The backend keeps no such history, so they do nothing. Single instance made on
// first use, kept until the engine run ends (not registered). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class HistoryService : public BaseServiceManager {
public:
    [[nodiscard]] static HistoryService& Instance() {
        static engine::RunLocal<HistoryService> instance;
        return instance.Get();
    }

    void CreateHistory(int32_t, int32_t, int32_t, int64_t, const std::vector<std::string>&,
                       const std::vector<std::string>&) {}
    void AddHistoryChange(const std::string&, const std::string&, int64_t) {}
    void AddEndHistory() {}
    void ResetService() override { _historyId.clear(); }

private:
    std::string _historyId;
};

}  // namespace krvo
