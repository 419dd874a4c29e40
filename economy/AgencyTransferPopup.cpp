/*
 * Collects a transfer from three input fields, checks it against the player's account and sends it
 * once confirmed. ReadChip and ReadGem parse a field into chip or gem and mirror the value in its
 * box, both when editing ends and again on the transfer click. The click then runs CheckInput,
 * whose result is a language key, empty on success. The confirm dialog works on copies, so the
 * request no longer depends on the popup or its fields. SetParts has to run before OnAddEvent,
 * which subscribes to the widgets that are set by then.
 */
#include "economy/AgencyTransferPopup.h"

#include <charconv>

#include "backend/AccountManager.h"
#include "economy/AgencyService.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {
namespace {

constexpr float DIALOG_DELAY = 0.3f;

std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

void ShowError(const std::string& key) {
    MessagePopup::ShowPopup(T("message_error_title"), T(key), {}, DIALOG_DELAY);
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input != nullptr ? input->GetText() : std::string();
}

}  // namespace

// Null when there is no popup controller, or when what it returns is not an AgencyTransferPopup.
AgencyTransferPopup* AgencyTransferPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr)
        return nullptr;
    return dynamic_cast<AgencyTransferPopup*>(controller->ShowPopup(
        std::string(NAME_POPUP), engine::Args(), PopupController::DEFAULT_DELAY));
}

void AgencyTransferPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance())
        controller->HidePopup(NAME_POPUP);
}

// Trims the text, drops one leading plus and lets std::from_chars do the rest. "+250" gives 250
// and "-5" gives -5, while "12a", an empty field and 9223372036854775808 give 0.
int64_t AgencyTransferPopup::ParseAmount(std::string_view text) {
    const std::string trimmed = engine::text::Trim(text);
    std::string_view digits = trimmed;
    // std::from_chars takes a minus but not a plus, so the plus is removed by hand. A digit must
    // follow it, or "+-5" would be read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9')
            return 0;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters: "12a" parses as 12 but stops before the "a".
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

std::string AgencyTransferPopup::CheckInput(const std::string& id, int64_t chip, int64_t gem,
                                            const Account& account) {
    // The length is counted in code points, not bytes, so a short id in a multi-byte script does
    // not pass on its byte count.
    if (engine::text::CodePointCount(id) < MIN_ID_LENGTH)
        return "agency_error_no_input_id";
    // Runs before the negative check, so chip -5 with gem 0 reports a missing amount, while chip
    // -5 with gem 10 goes on to the negative error.
    if (chip <= 0 && gem <= 0)
        return "agency_error_no_input_currency";
    if (chip < 0 || gem < 0)
        return "agency_error_negative_currency";
    // From here neither amount is negative and at least one is positive. A currency left at 0
    // skips its balance check. An amount equal to the balance passes.
    if (gem > 0 && account.gem < gem)
        return "agency_error_no_enough_gem";
    if (chip > 0 && account.chip < chip)
        return "agency_error_no_enough_chip";
    return "";
}

void AgencyTransferPopup::SetParts(const AgencyTransferPopupParts& parts) {
    _idInputField = parts.idInputField;
    _chipInputField = parts.chipInputField;
    _gemInputField = parts.gemInputField;
    _chipBox = parts.chipBox;
    _gemBox = parts.gemBox;
    _profileButton = parts.profileButton;
    _transactionButton = parts.transactionButton;
}

void AgencyTransferPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::InputField* field = _chipInputField.Get())
        _subscriptions.Add(field->OnEndEdit.Subscribe([this](const std::string&) { ReadChip(); }));
    if (engine::InputField* field = _gemInputField.Get())
        _subscriptions.Add(field->OnEndEdit.Subscribe([this](const std::string&) { ReadGem(); }));
    // The id is read at the moment of the click, so the profile shown follows the field's current
    // text.
    if (engine::Button* button = _profileButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe(
            [this] { ProfileHelper::ViewProfileMini(TextOf(_idInputField), false, false); }));
    if (engine::Button* button = _transactionButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickTransaction(); }));
}

void AgencyTransferPopup::ReadChip() {
    chip = ParseAmount(TextOf(_chipInputField));
    if (ChipBox* box = _chipBox.Get())
        box->UpdateData(chip);
}

void AgencyTransferPopup::ReadGem() {
    gem = ParseAmount(TextOf(_gemInputField));
    if (GemBox* box = _gemBox.Get())
        box->UpdateData(gem);
}

void AgencyTransferPopup::OnClickTransaction() {
    // A field still being edited has not ended its editing: read all three as they stand.
    ReadChip();
    ReadGem();
    const std::string id = TextOf(_idInputField);
    const std::string failed = CheckInput(id, chip, gem, AccountManager::Instance().MyAccount);
    if (!failed.empty()) {
        ShowError(failed);
        return;
    }
    // Copied so that editing the fields while the dialog is open cannot change the amounts being
    // confirmed.
    const int64_t chipSent = chip;
    const int64_t gemSent = gem;
    ConfirmPopup::ShowPopup(
        T("agency_confirm_transaction_title"), T("agency_confirm_transaction_content"),
        [id, chipSent, gemSent](bool yes) {
            if (!yes)
                return;
            AgencyService::Intance().Transaction(
                id, chipSent, gemSent,
                [] {
                    MessagePopup::ShowPopup(T("message_title"), T("agency_transaction_completed"),
                                            {}, DIALOG_DELAY);
                },
                [](const std::string& error) { ShowError(error); });
        },
        DIALOG_DELAY);
}

}  // namespace krvo
