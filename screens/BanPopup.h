// The ban notice: counts the remaining ban time down once a second, closes itself at zero, and
// offers logout, a copy of the banned account's id and the way to support (the fan page). Opened by
// the app controller when a login fails with a ban or a ban is pushed. Main thread only; the popup
// controller owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BanPopup : public BasePopup {
public:
    static constexpr std::string_view BAN_POPUP = "BanPopup";
    static constexpr int64_t DAY_MS = 86'400'000;

    // Opens "Popups/BanPopup" with {"accountId", "remainTime" (milliseconds)}.
    static void ShowPopup(const std::string& accountId, int64_t remainTime);

    // The remaining time as the notice writes it: from one day on the whole number of days
    // (rounded, digits grouped), below it "hh:mm:ss". Negative counts as 0.
    [[nodiscard]] static std::string FormatRemainTime(int64_t milliseconds);

    [[nodiscard]] int64_t RemainTime() const { return _remainTime; }

    // What the template sets.
    void SetContentText(engine::Text* content) { _contentText = content; }
    void SetButtons(engine::Button* logout, engine::Button* copy, engine::Button* contact) {
        _logoutButton = logout;
        _copyButton = copy;
        _contactButton = contact;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    engine::Routine CountDown();
    void OnClickLogoutButtonHandler();
    void OnClickCopyButtonHandler();
    void OnClickContactButtonHandler();

    engine::Ref<engine::Button> _logoutButton;
    engine::Ref<engine::Button> _copyButton;
    engine::Ref<engine::Button> _contactButton;
    engine::Ref<engine::Text> _contentText;
    std::string _accountId;
    int64_t _remainTime = 0;
};

}  // namespace krvo
