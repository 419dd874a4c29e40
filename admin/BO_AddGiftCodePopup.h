// The console's gift-code maker: a batch of one-off codes, or one global code (upper case, more
// than 5 characters), each carrying the package box's lines; the codes made show one per line.
// Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "admin/BO_PackageBox.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_AddGiftCodePopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_AddGiftCodePopup";
    static constexpr const char* DEFAULT_GLOBAL_CODE = "KRVO";

    static BO_AddGiftCodePopup* ShowPopup();
    static void HidePopup();

    [[nodiscard]] bool IsOnceGiftCode() const;

    struct Parts {
        engine::Dropdown* codeType = nullptr;
        engine::InputField* code = nullptr;
        engine::InputField* number = nullptr;
        engine::InputField* expireDays = nullptr;
        BO_PackageBox* packages = nullptr;
        engine::InputField* codeShow = nullptr;
        engine::Button* create = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void ShowCodeType();
    void Create();
    void CreateGlobal();
    void CreateOnce();
    void Created(const std::string& shown);

    engine::Ref<engine::Dropdown> _giftCodeTypeDropdown;
    engine::Ref<engine::InputField> _codeInputField;
    engine::Ref<engine::InputField> _numberInputField;
    engine::Ref<engine::InputField> _expireDayTimeInputField;
    engine::Ref<BO_PackageBox> _packageBox;
    engine::Ref<engine::InputField> _codeShowInputField;
    engine::Ref<engine::Button> _createButton;
};

}  // namespace krvo
