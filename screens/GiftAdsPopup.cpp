/*
 * Refresh draws the whole state from the reward manager and the bonus config: at init, on the
 * manager's reward event and after a successful claim. A claim runs through three steps, the
 * confirm popup, the manager's claim and the reply, and the popup may be closed during any of
 * them.
 */
#include "screens/GiftAdsPopup.h"

#include <string>

#include "backend/ConfigManager.h"
#include "backend/RewardManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "screens/Extension.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void GiftAdsPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(NAME, {}, PopupController::DEFAULT_DELAY);
    }
}

void GiftAdsPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(NAME);
    }
}

std::vector<GiftAdsPopupItem*> GiftAdsPopup::Items() const {
    std::vector<GiftAdsPopupItem*> out;
    for (const auto& item : items) {
        // A destroyed item stays in the list as null, so an index here still matches the index of
        // its configured video.
        out.push_back(item.Get());
    }
    return out;
}

void GiftAdsPopup::OnInit() {
    KRVO_BasePopup::OnInit();
    Refresh();
}

void GiftAdsPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { OnClickClaimButton(); }));
    }
    if (RewardManager* rewards = RewardManager::Instance()) {
        _subscriptions.Add(rewards->HasRewardHander.Subscribe([this] { Refresh(); }));
    }
}

void GiftAdsPopup::Refresh() {
    const RewardManager* rewards = RewardManager::Instance();
    if (rewards == nullptr) {
        return;
    }
    if (engine::Button* claim = _claimButton.Get()) {
        // The claim button and the countdown exclude each other: both follow HasReward, one of
        // them negated.
        claim->Object().SetActive(rewards->HasReward());
    }
    if (TimeBox* time = _timeBox.Get()) {
        time->Object().SetActive(!rewards->HasReward());
        if (!rewards->HasReward()) {
            time->UpdateDataSeconds(rewards->GetRemainTimeSeconds());
        }
    }
    const auto& bonus = ConfigManager::Instance().BonusConfig();
    if (!bonus) {
        return;
    }
    // Config entry i goes to item i. With 5 videos and 4 items, i = 4 is logged as video 5 and
    // skipped; items beyond the configured videos are not touched.
    for (size_t i = 0; i < bonus->freeAds.size(); ++i) {
        GiftAdsPopupItem* item = i < items.size() ? items[i].Get() : nullptr;
        if (item == nullptr) {
            engine::Log::Error("GiftAdsPopup: the configured video " + std::to_string(i + 1) +
                               " has no item in the popup; it is not shown");
            continue;
        }
        item->SetData(bonus->freeAds[i]);
    }
}

void GiftAdsPopup::OnClickClaimButton() {
    // The callbacks hold a Ref instead of this, because the answer or the reply can arrive after
    // the popup is destroyed.
    engine::Ref<GiftAdsPopup> self(this);
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("ads_confirm_title"), LanguageManager::Get("ads_confirm_content"),
        [self](bool ok) {
            RewardManager* rewards = RewardManager::Instance();
            if (!ok || rewards == nullptr) {
                return;
            }
            // The slot is fixed before the claim, so a change of NumberReward while it runs cannot
            // move the flight to another item. With a maximum of 5 and NumberReward at 3 the slot
            // is 2, the third item.
            const int32_t slot = RewardManager::NUMBER_MAX_REWARD - rewards->NumberReward;
            rewards->ClaimRewardAds(
                [self, slot](const RewardService::RewardPackage&) {
                    GiftAdsPopup* popup = self.Get();
                    // A closed popup loses only the flight and the redraw; the claim itself has
                    // already succeeded by now.
                    if (popup == nullptr) {
                        return;
                    }
                    // The sign is tested before the cast and the Ref last, so a negative slot, one
                    // past the end and a destroyed item all end in the log line.
                    if (slot >= 0 && static_cast<size_t>(slot) < popup->items.size() &&
                        popup->items[static_cast<size_t>(slot)]) {
                        popup->items[static_cast<size_t>(slot)]->Claim();
                    } else {
                        engine::Log::Error("GiftAdsPopup: reward slot " + std::to_string(slot) +
                                           " has no item; nothing flies");
                    }
                    popup->Refresh();
                },
                [](const std::string& key) {
                    // Uses nothing of the popup, so the error is shown even if the popup has been
                    // closed meanwhile. The key is looked up as a language key.
                    Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                       LanguageManager::Get(key), {}, 0);
                });
        },
        PopupController::DEFAULT_DELAY);
}

}  // namespace krvo
