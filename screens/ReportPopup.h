// Reports another player: the reasons ticked (chat, game play, name, in that order) and an
// optional comment of at least 10 characters go to the backend. Its button refuses taps while
// the request is out. Main thread only; the popup controller owns it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupSupport.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ReportPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "ReportPopup";
    // A comment this short (and not empty) says too little.
    static constexpr size_t MIN_COMMENT = 10;

    static BasePopup* ShowPopup(const Account& account);
    static void HidePopup();

    // The key of the first failed check; none when the report may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(
        const std::vector<std::string>& reasons, const std::string& comment);
    [[nodiscard]] bool Busy() const { return _lock.Busy(); }

    // What the template sets.
    void SetParts(AvatarBox* avatar, engine::Text* name, engine::Toggle* chat,
                  engine::Toggle* gameplay, engine::Toggle* nameToggle, engine::InputField* other,
                  engine::Button* report) {
        _avatarBox = avatar;
        _nameText = name;
        _chatToggle = chat;
        _gameplayToggle = gameplay;
        _nameToggle = nameToggle;
        _otherInputField = other;
        _reportButton = report;
        _lock.SetButton(report);
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickReportButtonHandler();
    [[nodiscard]] std::vector<std::string> Reasons() const;

    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Toggle> _chatToggle;
    engine::Ref<engine::Toggle> _gameplayToggle;
    engine::Ref<engine::Toggle> _nameToggle;
    engine::Ref<engine::InputField> _otherInputField;
    engine::Ref<engine::Button> _reportButton;
    Account _account;
    account_popup::RequestLock _lock;
};

}  // namespace krvo
