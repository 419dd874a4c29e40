// The notice for an account waiting to be deleted: the days left to restore it and a restore
// button that, once confirmed, asks the backend to bring the account back; the player then logs
// in again by hand. Opened by the app controller when a login finds the account pending
// deletion. Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class MessageTempleDeleteAccountPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "MessageTempleDeleteAccountPopup";
    static constexpr int64_t DAY_MS = 86'400'000;
    // How long after a restore the loading popup gives way to the completion message.
    static constexpr float COMPLETED_DELAY = 1.0f;

    // Opens the notice with {"targetId", "restoreCode", "remainRestoreExpireTime" (ms)}.
    static void ShowPopup(const std::string& targetId, const std::string& restoreCode,
                          int64_t remainRestoreExpireTime);
    static void HidePopup();

    // Whole days left, rounded up; 0 for no time left.
    [[nodiscard]] static int64_t DaysLeft(int64_t remainRestoreExpireTime);

    [[nodiscard]] const std::string& TargetId() const { return _targetId; }

    // What the template sets.
    void SetContentText(engine::RichText* content) { _contentText = content; }
    void SetRestoreButton(engine::Button* restore) { _restoreButton = restore; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickRestoreButtonHandler();
    void Restore();

    engine::Ref<engine::RichText> _contentText;
    engine::Ref<engine::Button> _restoreButton;
    std::string _restoreCode;
    std::string _targetId;
};

}  // namespace krvo
