// The account-restore popup (placeholder until the popups land).
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class MessageTempleDeleteAccountPopup {
public:
    static void ShowPopup(const std::string& /*targetId*/, const std::string& /*restoreCode*/,
                          int64_t /*remainRestoreExpireTime*/) {}
};

}  // namespace krvo
