/*
 * Creates gift codes in one of two ways, chosen by the dropdown: index 0 asks the server for a
 * batch of one-off codes, another index registers the single code typed by the admin. ShowCodeType
 * fits the fields to the choice, first from OnInit and then on each change, and Create branches on
 * the same test. Both paths check their input, send the package box's lines and finish in Created,
 * which they reach through a Ref because the reply may come after the popup is gone.
 */
#include "admin/BO_AddGiftCodePopup.h"

#include <algorithm>
#include <cctype>

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_PackageBox.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_AddGiftCodePopup* BO_AddGiftCodePopup::ShowPopup() {
    return BO_PopupOpen::Show<BO_AddGiftCodePopup>(NAME_POPUP, engine::Args());
}

void BO_AddGiftCodePopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_AddGiftCodePopup::SetParts(const Parts& parts) {
    _giftCodeTypeDropdown = parts.codeType;
    _codeInputField = parts.code;
    _numberInputField = parts.number;
    _expireDayTimeInputField = parts.expireDays;
    _packageBox = parts.packages;
    _codeShowInputField = parts.codeShow;
    _createButton = parts.create;
}

// A missing dropdown counts as one-off. ShowCodeType and Create both ask here, so the enabled
// fields and the request sent agree.
bool BO_AddGiftCodePopup::IsOnceGiftCode() const {
    const engine::Dropdown* type = _giftCodeTypeDropdown.Get();
    return type == nullptr || type->Value() == 0;
}

void BO_AddGiftCodePopup::OnInit() {
    // The box starts with 500000 chips and 10 gems. It is read only when a code is created, so
    // what it holds at that moment is what gets sent.
    if (BO_PackageBox* packages = _packageBox.Get()) {
        PackageData chip;
        chip.type = PackageData::CHIP;
        chip.value = 500000;
        PackageData gem;
        gem.type = PackageData::GEM;
        gem.value = 10;
        packages->SetData({chip, gem});
    }
    // The change event covers later picks only, so the fields are fitted to the first selection
    // here.
    ShowCodeType();
}

void BO_AddGiftCodePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
}

void BO_AddGiftCodePopup::OnHide() {
    BasePopup::OnHide();
}

void BO_AddGiftCodePopup::ShowCodeType() {
    const bool once = IsOnceGiftCode();
    // Each call overwrites the code field: one-off clears it, global puts in DEFAULT_GLOBAL_CODE.
    // That default has 4 characters, so CreateGlobal turns it down until at least two more are
    // typed.
    if (engine::InputField* code = _codeInputField.Get()) {
        code->SetInteractable(!once);
        code->SetText(once ? "" : DEFAULT_GLOBAL_CODE);
    }
    if (engine::InputField* number = _numberInputField.Get()) {
        number->SetInteractable(once);
    }
}

void BO_AddGiftCodePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Dropdown* type = _giftCodeTypeDropdown.Get()) {
        _subscriptions.Add(type->OnValueChanged.Subscribe([this](int) { ShowCodeType(); }));
    }
    if (engine::Button* create = _createButton.Get()) {
        _subscriptions.Add(create->OnClick.Subscribe([this] { Create(); }));
    }
}

void BO_AddGiftCodePopup::Create() {
    if (IsOnceGiftCode()) {
        CreateOnce();
    } else {
        CreateGlobal();
    }
}

void BO_AddGiftCodePopup::Created(const std::string& shown) {
    if (engine::InputField* output = _codeShowInputField.Get()) {
        output->SetText(shown);
    }
    BO_MessagePopup::ShowPopup("message", "create gift code completed", {}, 0.3f);
}

void BO_AddGiftCodePopup::CreateGlobal() {
    const engine::InputField* daysField = _expireDayTimeInputField.Get();
    // Text that does not parse becomes 0 and so fails the days check below, with the same message
    // as an empty field.
    const int32_t days =
        BO_Parse::Int32(daysField != nullptr ? daysField->GetText() : "").value_or(0);
    std::string code;
    if (engine::InputField* field = _codeInputField.Get()) {
        code = field->GetText();
        // The character is taken as unsigned char because toupper is undefined for negative values
        // other than EOF. The result is written back before the checks, so the admin sees the
        // upper-case form even when the code is refused.
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        field->SetText(code);
    }
    if (days <= 0) {
        BO_MessagePopup::ShowPopup("Error", "Please input expireDayTime", {}, 0.3f);
        return;
    }
    // Five characters are refused and six are accepted.
    if (BO_Parse::Length(code) <= 5) {
        BO_MessagePopup::ShowPopup("Error", "Please input code", {}, 0.3f);
        return;
    }
    // Without a package box the request goes out with an empty list.
    const BO_PackageBox* packages = _packageBox.Get();
    engine::Ref<BO_AddGiftCodePopup> self(this);
    // The reply hands back no code, so the lambda keeps its own copy to show in Created.
    BO_AdminService::Instance().GiftCode_CreateGlobalCode(
        code, days, packages != nullptr ? packages->GetPackageData() : std::vector<PackageData>{},
        [self, code] {
            if (BO_AddGiftCodePopup* popup = self.Get()) {
                popup->Created(code);
            }
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

void BO_AddGiftCodePopup::CreateOnce() {
    // A missing widget, empty text and text that does not parse all give 0, which the two checks
    // below refuse.
    const auto number = [](const engine::Ref<engine::InputField>& field) {
        const engine::InputField* live = field.Get();
        return BO_Parse::Int32(live != nullptr ? live->GetText() : "").value_or(0);
    };
    const int32_t count = number(_numberInputField);
    const int32_t days = number(_expireDayTimeInputField);
    if (count <= 0) {
        BO_MessagePopup::ShowPopup("Error", "Please input Number", {}, 0.3f);
        return;
    }
    if (days <= 0) {
        BO_MessagePopup::ShowPopup("Error", "Please input expireDayTime", {}, 0.3f);
        return;
    }
    const BO_PackageBox* packages = _packageBox.Get();
    engine::Ref<BO_AddGiftCodePopup> self(this);
    BO_AdminService::Instance().GiftCode_CreateCode(
        count, days, packages != nullptr ? packages->GetPackageData() : std::vector<PackageData>{},
        [self](const std::vector<std::string>& codes) {
            // Each code is preceded by a line break, so "AB" and "CD" give an empty first line,
            // then AB, then CD. An empty list gives empty text.
            std::string shown;
            for (const std::string& code : codes) {
                shown += "\n" + code;
            }
            if (BO_AddGiftCodePopup* popup = self.Get()) {
                popup->Created(shown);
            }
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

}  // namespace krvo
