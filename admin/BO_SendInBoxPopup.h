// The console's inbox sender: a title, a text and optional chip and gem packages, to one
// player (the id field) or to everyone ("All"). Main thread only; the popup controller owns it.
#pragma once

#include <string_view>
#include <vector>

#include "backend/PackageData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_SendInBoxPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_SendInBoxPopup";
    static constexpr const char* ALL = "All";

    static BO_SendInBoxPopup* ShowPopup();
    static void HidePopup();

    [[nodiscard]] bool IsAll() const;
    // The chip line, then the gem line, each only when its amount is above 0.
    [[nodiscard]] static std::vector<PackageData> Packages(const std::string& chip,
                                                           const std::string& gem);

    struct Parts {
        engine::Dropdown* type = nullptr;
        engine::InputField* id = nullptr;
        engine::InputField* title = nullptr;
        engine::InputField* message = nullptr;
        engine::InputField* chip = nullptr;
        engine::InputField* gem = nullptr;
        engine::Button* resetChip = nullptr;
        engine::Button* resetGem = nullptr;
        engine::Button* send = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void ShowType();
    void Send();

    engine::Ref<engine::Dropdown> _typeDropdown;
    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::InputField> _titleInputField;
    engine::Ref<engine::InputField> _messageInputField;
    engine::Ref<engine::InputField> _chipInputField;
    engine::Ref<engine::InputField> _gemInputField;
    engine::Ref<engine::Button> _resetChipButton;
    engine::Ref<engine::Button> _resetGemButton;
    engine::Ref<engine::Button> _sendButton;
};

}  // namespace krvo
