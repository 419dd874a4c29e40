// The ban notice popup (placeholder until the popups land).
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class BanPopup {
public:
    static void ShowPopup(const std::string& /*accountId*/, int64_t /*remainTime*/) {}
};

}  // namespace krvo
