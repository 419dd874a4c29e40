// Sends a player's report about another player. Single instance made on first use, kept for
// the whole run (not registered). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/BaseServiceManager.h"

namespace krvo {

class ReportService : public BaseServiceManager {
public:
    static constexpr const char* CHAT = "CHAT";
    static constexpr const char* GAME_PLAY = "GAME_PLAY";
    static constexpr const char* NAME = "NAME";

    [[nodiscard]] static ReportService& Instance();

    void Report(const std::string& targetId, const std::vector<std::string>& reportTypes,
                const std::string& message, std::function<void()> callback,
                ErrorCallback errorCallback);
};

}  // namespace krvo
