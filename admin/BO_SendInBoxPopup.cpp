/*
 * Collects an inbox message with optional packages and sends it to one player or to everyone. The
 * type dropdown decides which: IsAll reads it both for ShowType, which locks the id field, and for
 * Send, which picks the service call. Send reads the fields once, checks title, message and id in
 * that order, and stops at the first that is too short. Both results and failures are shown in
 * BO_MessagePopup.
 */
#include "admin/BO_SendInBoxPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_SendInBoxPopup* BO_SendInBoxPopup::ShowPopup() {
    return BO_PopupOpen::Show<BO_SendInBoxPopup>(NAME_POPUP, engine::Args());
}

void BO_SendInBoxPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_SendInBoxPopup::SetParts(const Parts& parts) {
    _typeDropdown = parts.type;
    _idInputField = parts.id;
    _titleInputField = parts.title;
    _messageInputField = parts.message;
    _chipInputField = parts.chip;
    _gemInputField = parts.gem;
    _resetChipButton = parts.resetChip;
    _resetGemButton = parts.resetGem;
    _sendButton = parts.send;
}

// Compares the text of the chosen option, not its index, so the options may be reordered. With no
// dropdown or no options the answer is false, and Send then requires an id.
bool BO_SendInBoxPopup::IsAll() const {
    const engine::Dropdown* type = _typeDropdown.Get();
    return type != nullptr && !type->Options().empty() &&
           type->Options()[static_cast<size_t>(type->Value())] == ALL;
}

std::vector<PackageData> BO_SendInBoxPopup::Packages(const std::string& chip,
                                                     const std::string& gem) {
    std::vector<PackageData> packages;
    // Text that is empty or not a whole number counts as 0 and so adds no line: "500" with ""
    // gives a single chip package, and "12a" with "" gives none, which still lets the message go
    // out.
    const int64_t chips = BO_Parse::Int64(chip).value_or(0);
    const int64_t gems = BO_Parse::Int64(gem).value_or(0);
    if (chips > 0) {
        PackageData line;
        line.type = PackageData::CHIP;
        line.value = chips;
        packages.push_back(line);
    }
    if (gems > 0) {
        PackageData line;
        line.type = PackageData::GEM;
        line.value = gems;
        packages.push_back(line);
    }
    return packages;
}

void BO_SendInBoxPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // Matches the id field to the option already chosen when the popup opens, since OnValueChanged
    // has not reported it.
    if (Table(data) != nullptr) {
        ShowType();
    }
}

void BO_SendInBoxPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_SendInBoxPopup::ShowType() {
    if (engine::InputField* id = _idInputField.Get()) {
        // Locking leaves the typed id in place, so it is still there when the type goes back to
        // one player.
        id->SetInteractable(!IsAll());
    }
}

void BO_SendInBoxPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Dropdown* type = _typeDropdown.Get()) {
        _subscriptions.Add(type->OnValueChanged.Subscribe([this](int) { ShowType(); }));
    }
    if (engine::Button* reset = _resetChipButton.Get()) {
        _subscriptions.Add(reset->OnClick.Subscribe([this] {
            if (engine::InputField* chip = _chipInputField.Get()) {
                // Written without group separators, because Packages reads the field with
                // BO_Parse::Int64, which refuses commas.
                chip->SetText("100000");
            }
        }));
    }
    if (engine::Button* reset = _resetGemButton.Get()) {
        _subscriptions.Add(reset->OnClick.Subscribe([this] {
            if (engine::InputField* gem = _gemInputField.Get()) {
                gem->SetText("10");
            }
        }));
    }
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([this] { Send(); }));
    }
}

void BO_SendInBoxPopup::Send() {
    // A missing field reads as empty: for the title or message that fails the length check, for an
    // amount it means no package.
    const auto text = [](const engine::Ref<engine::InputField>& field) {
        const engine::InputField* live = field.Get();
        return live != nullptr ? live->GetText() : std::string();
    };
    const std::vector<PackageData> packages = Packages(text(_chipInputField), text(_gemInputField));
    const std::string title = text(_titleInputField);
    const std::string message = text(_messageInputField);
    const std::string id = text(_idInputField);
    const bool all = IsAll();
    // Length counts characters, not bytes, so accented letters do not pass the limit sooner; 3 are
    // refused and 4 pass.
    if (BO_Parse::Length(title) < 4) {
        BO_MessagePopup::ShowPopup("Error", "Please input title", {}, 0.3f);
        return;
    }
    if (BO_Parse::Length(message) < 4) {
        BO_MessagePopup::ShowPopup("Error", "Please input message", {}, 0.3f);
        return;
    }
    // An id needs at least 11 characters: 10 are refused. For "All" the check is skipped, as the
    // id is not used.
    if (!all && BO_Parse::Length(id) <= 10) {
        BO_MessagePopup::ShowPopup("Error", "Please input id", {}, 0.3f);
        return;
    }
    // Captures nothing, so either service call can use it and a reply that comes after this popup
    // has closed can still be shown.
    const auto failed = [](const std::string& error) {
        BO_MessagePopup::ShowPopup("error", error, {}, 0.3f);
    };
    if (all) {
        BO_AdminService::Instance().Inbox_SendAll(
            title, message, packages,
            [] { BO_MessagePopup::ShowPopup("Message", "Send all Inbox completed.", {}, 0.3f); },
            failed);
        // Without this return the message would also go to the single id below.
        return;
    }
    BO_AdminService::Instance().Inbox_Send(
        id, title, message, packages,
        [] { BO_MessagePopup::ShowPopup("Message", "Send  Inbox completed.", {}, 0.3f); }, failed);
}

}  // namespace krvo
