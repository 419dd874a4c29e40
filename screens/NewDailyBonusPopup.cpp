/*
 * Shows the daily bonus calendar and claims today's reward, either plainly or after a rewarded ad.
 * OnShow puts up the loading state and asks BonusManager for the data; the reply runs Layout,
 * which fills the items and scrolls to today. Both claims end in ClaimDaily, whose first argument
 * is true for the ad claim, and on success play out on the item that TodayItem finds. Items and
 * configured days are matched by position, counted from 0.
 */
#include "screens/NewDailyBonusPopup.h"

#include <cmath>
#include <string>

#include "backend/BonusManager.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void NewDailyBonusPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(NAME, {}, PopupController::DEFAULT_DELAY);
    }
}

// Items that are gone stay in the result as null, so a position in it still equals the day index.
std::vector<NewDailyBonusPopupItem*> NewDailyBonusPopup::DailyItems() const {
    std::vector<NewDailyBonusPopupItem*> items;
    for (const auto& ref : _dailyItems) {
        items.push_back(ref.Get());
    }
    return items;
}

void NewDailyBonusPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // The content stays hidden until Layout swaps the two, so items without data are not seen
    // while the request is under way.
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(true);
    }
    if (engine::SceneObject* content = hasDataObject.Get()) {
        content->SetActive(false);
    }
    engine::Ref<NewDailyBonusPopup> self(this);
    BonusManager::Instance().GetDailyBonus(
        [self](const BonusManager::DailyBonus&) {
            if (self) {
                self->Layout();
            }
        },
        {});
}

void NewDailyBonusPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { OnClickClaimButtonHandler(); }));
    }
    if (engine::Button* ads = _adsButton.Get()) {
        _subscriptions.Add(ads->OnClick.Subscribe([this] { OnClickAdsButtonHandler(); }));
    }
}

// Needs the bonus data to have arrived: the button states, the days and today's index are all read
// from BonusManager, not passed in.
void NewDailyBonusPopup::Layout() {
    const BonusManager& bonus = BonusManager::Instance();
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(false);
    }
    if (engine::SceneObject* content = hasDataObject.Get()) {
        content->SetActive(true);
    }
    if (engine::Button* claim = _claimButton.Get()) {
        claim->SetInteractable(bonus.DailyCanNormal());
    }
    if (engine::Button* ads = _adsButton.Get()) {
        ads->SetInteractable(bonus.DailyCanAds());
    }
    const std::vector<BonusManager::DailyBonusItemData> days = bonus.GetDailyItemDatas();
    for (size_t i = 0; i < days.size(); ++i) {
        // A calendar with fewer items than configured days yields null here instead of an index
        // past the end. The log counts days from 1, whereas the one in TodayItem gives the index
        // from 0.
        NewDailyBonusPopupItem* item = i < _dailyItems.size() ? _dailyItems[i].Get() : nullptr;
        if (item == nullptr) {
            engine::Log::Error("NewDailyBonusPopup: the configured day " + std::to_string(i + 1) +
                               " has no item in the calendar; it is not shown");
            continue;
        }
        item->SetData(days[i], static_cast<int32_t>(i));
    }
    // More than one day is required because BringIntoView divides by days - 1.
    if (NewDailyBonusPopupItem* today = TodayItem(); today != nullptr && days.size() > 1) {
        StartRoutine(BringIntoView(today->Day(), static_cast<int32_t>(days.size())));
    }
}

engine::Routine NewDailyBonusPopup::BringIntoView(int32_t day, int32_t days) {
    ScrollRectHelper* helper = _scrollRect.Get();
    engine::ScrollView* scroll =
        helper != nullptr ? helper->Object().GetComponent<engine::ScrollView>() : nullptr;
    if (scroll == nullptr || scroll->Viewport() == nullptr) {
        co_return;
    }
    // A list still scaled to nothing by the show effect has no extent to scroll by.
    engine::Ref<engine::ScrollView> view(scroll);
    // A view that disappears during the wait counts as done; otherwise the routine would go on
    // waiting for a width that can no longer come. That is why the view is tested again after the
    // wait.
    auto sized = engine::Wait::Until([view] {
        engine::ScrollView* s = view.Get();
        if (s == nullptr || s->Viewport() == nullptr) {
            return true;
        }
        engine::Vector3 corners[4];
        s->Viewport()->GetWorldCorners(corners);
        // Takes the horizontal distance between two corners as the width and waits until it
        // exceeds one unit.
        return std::abs(corners[2].x - corners[0].x) > 1.0f;
    });
    co_await sized;
    if (engine::ScrollView* s = view.Get()) {
        // At once, no tween: today's place among the days.
        s->SetHorizontalNormalizedPosition(static_cast<float>(day) / static_cast<float>(days - 1));
    }
}

// Returns null without a log entry while no data is loaded, and with one when the current day has
// no item. Callers have to handle null in both cases.
NewDailyBonusPopupItem* NewDailyBonusPopup::TodayItem() const {
    const auto& state = BonusManager::Instance().DailyBonusData;
    if (!state) {
        return nullptr;
    }
    const int32_t day = state->currentDay;
    // The sign is tested before the cast, since a negative day would turn into a huge unsigned
    // index.
    if (day >= 0 && static_cast<size_t>(day) < _dailyItems.size()) {
        if (NewDailyBonusPopupItem* item = _dailyItems[static_cast<size_t>(day)].Get()) {
            return item;
        }
    }
    engine::Log::Error("NewDailyBonusPopup: today (day index " + std::to_string(day) +
                       ") has no item in the calendar");
    return nullptr;
}

void NewDailyBonusPopup::OnClickClaimButtonHandler() {
    // Locked before the request goes out, so a second click cannot send another claim while the
    // first is pending.
    if (engine::Button* claim = _claimButton.Get()) {
        claim->SetInteractable(false);
    }
    engine::Ref<NewDailyBonusPopup> self(this);
    BonusManager::Instance().ClaimDaily(
        false,
        [self] {
            // The item is looked up when the reply comes, and a popup closed by then simply shows
            // nothing.
            if (NewDailyBonusPopupItem* today = self ? self->TodayItem() : nullptr) {
                today->NormalClaim();
            }
        },
        {});
}

void NewDailyBonusPopup::OnClickAdsButtonHandler() {
    engine::Ref<NewDailyBonusPopup> self(this);
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("daily_ads_confirm_title"),
        LanguageManager::Get("daily_ads_confirm_content"),
        [self](bool ok) {
            // Declining leaves the ad button as it was, because it is locked only after this test.
            if (!ok || !self) {
                return;
            }
            if (engine::Button* ads = self->_adsButton.Get()) {
                ads->SetInteractable(false);
            }
            AppControl* controller = AppControl::Current();
            if (controller == nullptr) {
                return;
            }
            // The claim waits for the ad's own report: an ad that was not completed claims
            // nothing. The popup is tested again here, as it may have closed while the ad ran.
            controller->ShowRewarded([self](bool completed) {
                if (!completed || !self) {
                    return;
                }
                BonusManager::Instance().ClaimDaily(
                    true,
                    [self] {
                        if (NewDailyBonusPopupItem* today = self ? self->TodayItem() : nullptr) {
                            today->AdsClaim();
                        }
                    },
                    {});
            });
        },
        PopupController::DEFAULT_DELAY);
}

}  // namespace krvo
