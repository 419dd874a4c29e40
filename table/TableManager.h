// The current table (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "table/BaseMananger.h"
#include "table/TableError.h"
#include "table/TableStage.h"

namespace krvo {

class TableManager : public BaseMananger {
public:
    [[nodiscard]] static TableManager& Instance() {
        static TableManager instance;
        return instance;
    }
    TableStage Stage = TableStage::OutTable;
    bool IsSpectator = false;
    bool IsOffline = false;
    engine::Event<> JoinTableHandler, LeaveTableHandler, JoinWaitingRoomHandler,
        LeaveWaitingRoomHandler, EnterSubscribeTableHandler;
    engine::Event<const TableErrorMessage&> JoinTableErrorHandler;
    virtual void OnLeaveTable() {}
    void JoinSpectator(int32_t /*tableId*/) {}
    void BuildVariant() {}
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnTable() const { return {}; }
};

}  // namespace krvo
