/*
 * Fills the house-ad list by asking the admin service for all ads and cloning one template row per
 * ad. The refresh button and the service's add and delete events all lead to LoadItems, which
 * empties the list, numbers the request and lets only the reply with the newest number build rows.
 */
#include "admin/BO_AdsView.h"

#include <memory>

#include "admin/BO_AddAdsPopup.h"
#include "admin/BO_AdminService.h"
#include "admin/BO_AdsViewItem.h"
#include "foundation/EngineUtils.h"

namespace krvo {

void BO_AdsView::OnInit() {
    if (BO_AdsViewItem* base = _baseBO_AdsViewItem.Get()) {
        base->Object().SetActive(false);
    }
    LoadItems();
}

void BO_AdsView::OnAddEvent() {
    if (engine::Button* add = _addButton.Get()) {
        _subscriptions.Add(add->OnClick.Subscribe([] { BO_AddAdsPopup::ShowPopup(); }));
    }
    if (engine::Button* refresh = _refreshButton.Get()) {
        _subscriptions.Add(refresh->OnClick.Subscribe([this] { LoadItems(); }));
    }
    // Updates are not subscribed here because each row rewrites itself on them; only adds and
    // deletes change which rows exist.
    BO_AdminService& service = BO_AdminService::Instance();
    _subscriptions.Add(
        service.OnAds_AddHandler.Subscribe([this](const AdsService::Ads&) { LoadItems(); }));
    _subscriptions.Add(
        service.OnAds_DetetedHandler.Subscribe([this](const std::string&) { LoadItems(); }));
}

std::vector<BO_AdsViewItem*> BO_AdsView::Rows() const {
    std::vector<BO_AdsViewItem*> rows;
    for (const engine::Ref<BO_AdsViewItem>& row : _items) {
        // A row destroyed elsewhere leaves a null reference behind, which is skipped.
        if (BO_AdsViewItem* live = row.Get()) {
            rows.push_back(live);
        }
    }
    return rows;
}

void BO_AdsView::ClearRows() {
    for (const engine::Ref<BO_AdsViewItem>& row : _items) {
        if (BO_AdsViewItem* live = row.Get()) {
            engine::Destroy(live->Object());
        }
    }
    _items.clear();
}

void BO_AdsView::LoadItems() {
    ClearRows();
    // Two quick refreshes make loads 1 and 2; the reply to 1 then finds _loadNumber at 2 and
    // returns, so the ads are not listed twice.
    const uint64_t number = ++_loadNumber;
    engine::Ref<BO_AdsView> self(this);
    BO_AdminService::Instance().Ads_All(
        [self, number](const std::vector<AdsService::Ads>& all) {
            // The reply can arrive after the view is destroyed, hence the reference instead of a
            // captured this.
            BO_AdsView* view = self.Get();
            if (view == nullptr || number != view->_loadNumber) {
                return;
            }
            const BO_AdsViewItem* base = view->_baseBO_AdsViewItem.Get();
            if (base == nullptr) {
                return;
            }
            for (const AdsService::Ads& ads : all) {
                BO_AdsViewItem* row = EngineUtils::Clone(*base);
                // Each row gets its own copy of the ad, since the reply's list is only borrowed
                // for this call.
                row->SetData(std::make_shared<AdsService::Ads>(ads));
                view->_items.emplace_back(row);
            }
        },
        nullptr);
}

}  // namespace krvo
