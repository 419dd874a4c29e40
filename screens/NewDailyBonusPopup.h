// The daily-bonus popup (placeholder until the popups land).
#pragma once

namespace krvo {

class NewDailyBonusPopup {
public:
    static constexpr const char* NAME = "NewDailyBonusPopup";
};

}  // namespace krvo
