// The console's account ban: a number of days (the forever button writes 3000, the most a ban
// lasts) and a reason, sent as a ban length in milliseconds. Main thread only; the popup
// controller owns it.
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

class BO_BanPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_BanPopup";
    static constexpr int64_t MAX_DAYS = 3000;
    static constexpr int64_t DAY_MS = 86'400'000;
    using Handler = std::function<void()>;

    static BO_BanPopup* ShowPopup(const std::string& accountId, Handler handler);
    static void HidePopup();
    // The days field as the ban length sent: 0 for no number, at most MAX_DAYS either way.
    [[nodiscard]] static int64_t BanMs(const std::string& daysText);

    // What the template sets.
    void SetParts(engine::Text* id, engine::InputField* days, engine::InputField* content,
                  engine::Button* forever, engine::Button* ban) {
        _idText = id;
        _dayTimeInputField = days;
        _contentInputField = content;
        _foreverButton = forever;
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
    engine::Ref<engine::InputField> _contentInputField;
    engine::Ref<engine::Button> _foreverButton;
    engine::Ref<engine::Button> _banButton;
    std::string _accountId;
    Handler _handler;
};

}  // namespace krvo
