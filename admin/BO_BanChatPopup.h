// The console's world-chat ban of one account for a number of days. Main thread only; the
// popup controller owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_BanChatPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_BanChatPopup";
    using Handler = std::function<void()>;

    static BO_BanChatPopup* ShowPopup(const std::string& accountId, Handler handler);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::Text* id, engine::InputField* days, engine::Button* ban) {
        _idText = id;
        _dayTimeInputField = days;
        _banButton = ban;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void Ban();

    engine::Ref<engine::Text> _idText;
    engine::Ref<engine::InputField> _dayTimeInputField;
    engine::Ref<engine::Button> _banButton;
    std::string _accountId;
    Handler _handler;
    int32_t _dayTime = 0;
};

}  // namespace krvo
