// Base of the realtime message managers (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/ParamObject.h"

namespace krvo {

class BaseMananger {
public:
    virtual ~BaseMananger() = default;
    [[nodiscard]] virtual std::string Prefix() const { return {}; }
    virtual void ResetData() {}
    virtual void OnReponseExtension(int32_t /*cmd*/, const platform::ParamObject& /*params*/) {}
    virtual void OnSaveLocalData() {}
    virtual void OnLoadLocalData() {}
    bool Send(int32_t /*cmd*/, const platform::ParamObject& /*params*/ = {}) { return false; }
    void TakeReponseExtension(const std::string& /*prefix*/, int32_t /*cmd*/,
                              const platform::ParamObject& /*params*/) {}
};

}  // namespace krvo
