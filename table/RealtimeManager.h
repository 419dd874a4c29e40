// The realtime client component (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/RealtimeClient.h"
#include "table/BaseMananger.h"

namespace krvo {

class RealtimeManager : public engine::Component {
public:
    struct ServerParamsEvent {
        std::string Prefix;
        int32_t Cmd = 0;
        platform::ParamObject Params;
    };
    [[nodiscard]] static RealtimeManager* Instance() { return nullptr; }
    static inline engine::Event<> DisconnectHandler;
    static inline engine::Event<bool> LoginHandler;
    static inline engine::Event<const ServerParamsEvent&> OnServerParamsEventHandler;
    void CreateNewConnect() {}
    bool Send(const std::string& /*cmd*/, const platform::ParamObject& /*params*/ = {}) {
        return false;
    }
    [[nodiscard]] bool IsLogin() const { return false; }
    [[nodiscard]] platform::RealtimeClient* Client() { return nullptr; }
    void AddManager(BaseMananger& /*manager*/) {}
};

}  // namespace krvo
