// The listener channel's message manager (prefix "l"): registered so that its commands have
// a manager, and it drops every one of them. Plain object, one process-wide instance made on
// first use. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/RunScope.h"
#include "table/BaseMananger.h"

namespace krvo {

class ListenerManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "l";

    [[nodiscard]] static ListenerManager& Instance();

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    void OnReponseExtension(int32_t /*cmd*/, const platform::ParamObject& /*params*/) override {}

protected:
    friend class engine::RunLocal<ListenerManager>;
    ListenerManager() = default;
};

}  // namespace krvo
