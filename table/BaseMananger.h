// Base of the realtime message managers: each owns one command prefix ("a", "t", "g", "l"),
// receives the server's commands of that prefix from the realtime manager and sends its own
// as prefix + "." + number. The managers are process-wide single instances; the realtime
// manager only refers to them. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/ParamObject.h"

namespace krvo {

class BaseMananger {
public:
    virtual ~BaseMananger() = default;

    [[nodiscard]] virtual std::string Prefix() const { return {}; }
    // Forgets what belongs to the current connection; called after a lost connection.
    virtual void ResetData() {}
    virtual void OnReponseExtension(int32_t /*cmd*/, const platform::ParamObject& /*params*/) {}
    virtual void OnSaveLocalData() {}
    virtual void OnLoadLocalData() {}

    // Sends Prefix() + "." + cmd; false, sending nothing, without a realtime manager or a
    // connected client.
    bool Send(int32_t cmd, const platform::ParamObject& params = {});
    // Hands the command to OnReponseExtension when the prefix is this manager's.
    void TakeReponseExtension(const std::string& prefix, int32_t cmd,
                              const platform::ParamObject& params);

    void LoadSaveLocalData() { OnLoadLocalData(); }
    void SaveLocalData() { OnSaveLocalData(); }
};

}  // namespace krvo
