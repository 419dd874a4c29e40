// The controller's reactions to the app-wide events of the table, the shop, the account, the
// global chat and the system messages: the scene to go to and the popup to show. Owned by
// KRVO_Controller, which outlives it; main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/AccountRecords.h"
#include "backend/GlobalChatService.h"
#include "backend/PackageData.h"
#include "backend/SystemService.h"
#include "table/TableError.h"

namespace krvo {

class KRVO_Controller;

class AppReactions {
public:
    explicit AppReactions(KRVO_Controller& controller) : _controller(controller) {}

    void OnLeaveTable();
    void OnEnterSubscribeTable();
    void OnBuyComplete(const std::vector<PackageData>* packages);
    void OnBanPlayer(const BanDetail& detail);
    void OnVipUpdate();
    void OnLevelUp();
    void OnBanChat(const GlobalChatService::BanChatData& data);
    void OnSystemMessage(const SystemService::SystemMessage& message);

private:
    KRVO_Controller& _controller;
};

}  // namespace krvo
