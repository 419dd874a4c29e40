/*
 * Routes realtime messages by a text prefix: outgoing commands go to RealtimeManager under the key
 * "prefix.cmd", and an incoming one reaches the virtual handler only when its prefix equals this
 * object's own.
 */
#include "table/BaseMananger.h"

#include "table/RealtimeManager.h"

namespace krvo {

bool BaseMananger::Send(int32_t cmd, const platform::ParamObject& params) {
    RealtimeManager* manager = RealtimeManager::Instance();
    if (manager == nullptr) {
        return false;
    }
    return manager->Send(Prefix() + "." + std::to_string(cmd), params);
}

void BaseMananger::TakeReponseExtension(const std::string& prefix, int32_t cmd,
                                        const platform::ParamObject& params) {
    if (prefix == Prefix()) {
        OnReponseExtension(cmd, params);
    }
}

}  // namespace krvo
