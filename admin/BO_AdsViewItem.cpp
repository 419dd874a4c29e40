/*
 * Shows one ad record and keeps it in step with edits. SetData stores the shared record and draws
 * it; a matching update event overwrites that record in place and draws it again, and the open
 * button passes the same pointer to the editor.
 */
#include "admin/BO_AdsViewItem.h"

#include "admin/BO_AddAdsPopup.h"
#include "admin/BO_AdminService.h"
#include "foundation/NumberFormat.h"

namespace krvo {

void BO_AdsViewItem::SetParts(const Parts& parts) {
    _typeText = parts.type;
    _shortCodeText = parts.shortCode;
    _nameText = parts.name;
    _linkText = parts.link;
    _imageLinkText = parts.imageLink;
    _clickedText = parts.clicked;
    _openButton = parts.open;
}

void BO_AdsViewItem::SetData(std::shared_ptr<AdsService::Ads> ads) {
    _adsData = std::move(ads);
    Show();
}

void BO_AdsViewItem::Show() {
    // Nothing is drawn until SetData has supplied a record.
    if (!_adsData) {
        return;
    }
    const AdsService::Ads& ads = *_adsData;
    const auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
        if (engine::Text* live = label.Get()) {
            live->SetText(text);
        }
    };
    set(_typeText, ads.type);
    set(_shortCodeText, ads.shortCode);
    set(_nameText, ads.name);
    set(_linkText, ads.link);
    set(_imageLinkText, ads.imageLink);
    set(_clickedText, "Clicked: " + NumberFormat::N0(ads.clicked));
}

void BO_AdsViewItem::OnAddEvent() {
    _subscriptions.Add(BO_AdminService::Instance().OnAds_UpdatedHandler.Subscribe(
        [this](const AdsService::Ads& updated) {
            // Every row hears every update, so the short code picks the one concerned. Assigning
            // through the pointer, not replacing it, keeps an editor opened from this row on the
            // same record.
            if (_adsData && updated.shortCode == _adsData->shortCode) {
                *_adsData = updated;
                Show();
            }
        }));
    if (engine::Button* open = _openButton.Get()) {
        _subscriptions.Add(open->OnClick.Subscribe([this] {
            if (_adsData) {
                BO_AddAdsPopup::ShowPopup(_adsData);
            }
        }));
    }
}

}  // namespace krvo
