/*
 * Edits one house ad in a popup with two modes, chosen by whether the show arguments carry a
 * record. OnShow fills the widgets and picks the visible buttons; the button handlers later read
 * the widgets back through Field and TypeCaption, Missing checks the result and BO_AdminService
 * sends it. The record in _ads is shared with the caller that passed it, so writes by Update are
 * seen there too. Replies arrive later, so callbacks that close the popup hold a Ref and test it
 * first.
 */
#include "admin/BO_AddAdsPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_ConfirmPopup.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_PopupOpen.h"
#include "foundation/NumberFormat.h"
#include "platform/services/Services.h"

namespace krvo {

// The key and the stored type must match what OnShow asks TryGet for, otherwise the popup opens in
// add mode. A null record leads to add mode as well.
BO_AddAdsPopup* BO_AddAdsPopup::ShowPopup(std::shared_ptr<AdsService::Ads> ads) {
    return BO_PopupOpen::Show<BO_AddAdsPopup>(NAME_POPUP,
                                              engine::Args().Set("ads", std::move(ads)));
}

// The table is empty but present, so OnShow reaches its add branch; without a table it would
// return before choosing a mode.
BO_AddAdsPopup* BO_AddAdsPopup::ShowPopup() {
    return BO_PopupOpen::Show<BO_AddAdsPopup>(NAME_POPUP, engine::Args());
}

void BO_AddAdsPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_AddAdsPopup::SetParts(const Parts& parts) {
    _titleText = parts.title;
    _typeDropdown = parts.type;
    _shortCodeInputField = parts.shortCode;
    _nameInputField = parts.name;
    _linkInputField = parts.link;
    _imageLinkInputField = parts.imageLink;
    _clickedText = parts.clicked;
    _testButton = parts.test;
    _reloadButton = parts.reload;
    _addButton = parts.add;
    _updateButton = parts.update;
    _deleteButton = parts.remove;
    _bigImage = parts.bigImage;
    _smallImage = parts.smallImage;
    // Both pictures start hidden, so neither shows until ShowPictureView picks one by type.
    if (parts.bigImage != nullptr) {
        parts.bigImage->SetActive(false);
    }
    if (parts.smallImage != nullptr) {
        parts.smallImage->SetActive(false);
    }
}

// A widget that was never set or is gone reads as empty text, so Missing reports it in the same
// way as a field left blank.
std::string BO_AddAdsPopup::Field(const engine::Ref<engine::InputField>& field) const {
    const engine::InputField* live = field.Get();
    return live != nullptr ? live->GetText() : std::string();
}

// The caption of the selected option, not its index, is what goes into the record's type. A
// missing dropdown or an empty option list counts as BIG. Otherwise the dropdown's value must be a
// valid index into its options.
std::string BO_AddAdsPopup::TypeCaption() const {
    const engine::Dropdown* type = _typeDropdown.Get();
    if (type == nullptr || type->Options().empty()) {
        return BIG;
    }
    return type->Options()[static_cast<size_t>(type->Value())];
}

bool BO_AddAdsPopup::IsBig() const {
    return TypeCaption() == BIG;
}

void BO_AddAdsPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // Without a table nothing changes: the widgets and _ads stay as they were before this call.
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    const auto shown = [](const engine::Ref<engine::Button>& button, bool on) {
        if (engine::Button* live = button.Get()) {
            live->Object().SetActive(on);
        }
    };
    const auto set = [](const engine::Ref<engine::InputField>& field, const std::string& text) {
        if (engine::InputField* live = field.Get()) {
            live->SetText(text);
        }
    };
    // Both tests are needed: ads is null when the key is absent, while *ads is null when the
    // caller passed an empty pointer.
    if (const auto* ads = table->TryGet<std::shared_ptr<AdsService::Ads>>("ads"); ads && *ads) {
        _ads = *ads;
        shown(_deleteButton, true);
        shown(_updateButton, true);
        shown(_addButton, false);
        // The short code is what Ads_Update and Ads_Delete use to name the ad, so it is locked
        // here and Update does not read it back.
        if (engine::InputField* code = _shortCodeInputField.Get()) {
            code->SetInteractable(false);
        }
        // The option order matters: index 0 must carry the BIG caption, because IsBig later
        // compares the caption and not the index. A type other than "BIG" selects index 1.
        if (engine::Dropdown* type = _typeDropdown.Get()) {
            type->SetValue(_ads->type == BIG ? 0 : 1, false);
        }
        set(_shortCodeInputField, _ads->shortCode);
        set(_nameInputField, _ads->name);
        set(_linkInputField, _ads->link);
        set(_imageLinkInputField, _ads->imageLink);
        if (engine::Text* clicked = _clickedText.Get()) {
            clicked->SetText("Clicked: " + NumberFormat::N0(_ads->clicked));
        }
        if (engine::Text* title = _titleText.Get()) {
            title->SetText("Edit ADS");
        }
    } else {
        // Letting go of the record makes Update and Delete return at once, until Add builds a new
        // one.
        _ads.reset();
        shown(_deleteButton, false);
        shown(_updateButton, false);
        shown(_addButton, true);
        if (engine::Text* title = _titleText.Get()) {
            title->SetText("ADD ADS");
        }
    }
    // This comes last because the picture follows the dropdown, which edit mode has only just set
    // from the record.
    ShowPictureView();
}

void BO_AddAdsPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_AddAdsPopup::ShowPictureView() {
    const bool big = IsBig();
    if (engine::SceneObject* image = _bigImage.Get()) {
        image->SetActive(big);
    }
    if (engine::SceneObject* image = _smallImage.Get()) {
        image->SetActive(!big);
    }
}

void BO_AddAdsPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    // The handlers capture this directly, so their subscriptions are kept in _subscriptions and
    // must not outlive the popup.
    const auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* live = button.Get()) {
            _subscriptions.Add(live->OnClick.Subscribe(action));
        }
    };
    // A new type only swaps the preview; the record keeps its old type until Add or Update reads
    // the caption.
    if (engine::Dropdown* type = _typeDropdown.Get()) {
        _subscriptions.Add(type->OnValueChanged.Subscribe([this](int) { ShowPictureView(); }));
    }
    bind(_testButton, [this] { Test(); });
    bind(_reloadButton, [this] { Reload(); });
    bind(_addButton, [this] { Add(); });
    bind(_updateButton, [this] { Update(); });
    bind(_deleteButton, [this] { Delete(); });
}

// The link comes from the field and not from _ads, so an edit can be tried before it is saved.
void BO_AddAdsPopup::Test() {
    const std::string link = Field(_linkInputField);
    if (link.empty()) {
        BO_MessagePopup::ShowPopup("Error", "Please input link", {}, 0.3f);
        return;
    }
    (void)platform::Services::UrlOpener().Open(link);
}

void BO_AddAdsPopup::Reload() {
    if (Field(_imageLinkInputField).empty()) {
        BO_MessagePopup::ShowPopup("Error", "Please input image link", {}, 0.3f);
        return;
    }
    ShowPictureView();
}

// An empty result means that nothing is missing. With the name filled but both link and imageLink
// empty, the answer is "Please input link", as the checks stop at the first gap. Only emptiness is
// tested, so a single space passes.
std::string BO_AddAdsPopup::Missing(const AdsService::Ads& ads, bool withShortCode) {
    if (withShortCode && ads.shortCode.empty()) {
        return "Please input short Code";
    }
    if (ads.name.empty()) {
        return "Please input name";
    }
    if (ads.link.empty()) {
        return "Please input link";
    }
    if (ads.imageLink.empty()) {
        return "Please input image link";
    }
    return "";
}

void BO_AddAdsPopup::Add() {
    auto ads = std::make_shared<AdsService::Ads>();
    ads->shortCode = Field(_shortCodeInputField);
    ads->name = Field(_nameInputField);
    ads->link = Field(_linkInputField);
    ads->imageLink = Field(_imageLinkInputField);
    ads->type = TypeCaption();
    _ads = ads;
    if (const std::string missing = Missing(*ads, true); !missing.empty()) {
        BO_MessagePopup::ShowPopup("Error", missing, {}, 0.3f);
        return;
    }
    // The reply and the closing of the message both come after this method has returned, when the
    // popup may be gone. The Ref then gives null, where a captured this would dangle.
    engine::Ref<BO_AddAdsPopup> self(this);
    BO_AdminService::Instance().Ads_Add(
        *ads,
        [self] {
            // The popup closes from the message's own handler, so the admin sees the result first.
            // On an error it stays open with the typed values.
            BO_MessagePopup::ShowPopup(
                "message", "add completed",
                [self] {
                    if (BO_AddAdsPopup* popup = self.Get()) {
                        popup->HidePopupSelf();
                    }
                },
                0.3f);
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

void BO_AddAdsPopup::Update() {
    if (!_ads) {
        return;
    }
    // The list's own record takes the new values, even when the update goes no further.
    _ads->name = Field(_nameInputField);
    _ads->link = Field(_linkInputField);
    _ads->imageLink = Field(_imageLinkInputField);
    _ads->type = TypeCaption();
    // The short code is not demanded, since the editor gives no way to change it in this mode.
    if (const std::string missing = Missing(*_ads, false); !missing.empty()) {
        BO_MessagePopup::ShowPopup("Error", missing, {}, 0.3f);
        return;
    }
    // Neither callback touches the popup, so no Ref is needed, and the editor stays open after a
    // successful update.
    BO_AdminService::Instance().Ads_Update(
        *_ads, [] { BO_MessagePopup::ShowPopup("message", "update completed", {}, 0.3f); },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

void BO_AddAdsPopup::Delete() {
    if (!_ads) {
        return;
    }
    engine::Ref<BO_AddAdsPopup> self(this);
    // The code is copied now because the answer to the question comes later, when _ads may already
    // point to another record or to none.
    const std::string shortCode = _ads->shortCode;
    BO_ConfirmPopup::ShowPopup(
        "Delete Ads?", "Do you want to delete this ads?",
        [self, shortCode](bool ok) {
            if (!ok) {
                return;
            }
            // The request goes out only after a yes. Both self and shortCode are captured by value
            // at each level, as each lambda runs after the one around it has ended.
            BO_AdminService::Instance().Ads_Delete(
                shortCode,
                [self] {
                    BO_MessagePopup::ShowPopup(
                        "message", "delete completed",
                        [self] {
                            if (BO_AddAdsPopup* popup = self.Get()) {
                                popup->HidePopupSelf();
                            }
                        },
                        0.3f);
                },
                [](const std::string& error) {
                    BO_MessagePopup::ShowPopup("error", error, {}, 0.3f);
                });
        },
        0.3f);
}

}  // namespace krvo
