/*
 * Shows either the countdown or the video button, and runs the claim as a chain of callbacks:
 * confirm, rewarded video, claim, flying tickets. A "no" or an unfinished video ends the chain
 * there. UpdateView derives the whole display from the service's user data, and runs on init, on
 * activation and on each user update.
 */
#include "minigames/ShopLuckyTicketFreeItem.h"

#include "backend/ConfigManager.h"
#include "backend/ItemService.h"
#include "foundation/LanguageManager.h"
#include "minigames/LuckyTicketLinks.h"
#include "minigames/LuckyTicketService.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/ReceiveLuckyTicketPlace.h"
#include "ui/popups/ConfirmPopup.h"

namespace krvo {

void ShopLuckyTicketFreeItem::OnInit() {
    BaseView::OnInit();
    const auto& config = ConfigManager::Instance().LuckyTicketConfig();
    if (ValueBox* tickets = _ticketBox.Get(); tickets != nullptr && config) {
        tickets->UpdateValue(config->freeTicket, COUNT_TIME);
    }
    UpdateView();
}

// The remaining time may have changed while the view was inactive, so the display is rebuilt on
// return.
void ShopLuckyTicketFreeItem::OnActive() {
    BaseView::OnActive();
    if (_initialized) {
        UpdateView();
    }
}

void ShopLuckyTicketFreeItem::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(LuckyTicketService::Instance().OnUpdateLuckyTicketUserHandler.Subscribe(
        [this](const LuckyTicketService::LuckyTicketUser&) { UpdateView(); }));
    if (engine::Button* ads = _adsButton.Get()) {
        _subscriptions.Add(ads->OnClick.Subscribe([this] { OnClickAdsButton(); }));
    }
}

void ShopLuckyTicketFreeItem::UpdateView() {
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    RealCountdown* countdown = _realCountdown.Get();
    engine::Button* ads = _adsButton.Get();
    // Three cases: no user data hides both parts, time left shows the countdown, and zero or less
    // shows the button. Waiting implies user data, so the dereference below needs no check of its
    // own.
    const bool waiting = user && user->freeRemainTime > 0;
    if (countdown != nullptr) {
        countdown->Object().SetActive(waiting);
        if (waiting) {
            countdown->SetMilliseconds(user->freeRemainTime);
        }
    }
    if (ads != nullptr) {
        ads->Object().SetActive(user && !waiting);
    }
}

void ShopLuckyTicketFreeItem::OnClickAdsButton() {
    if (!LuckyTicketService::Instance().LuckyTicketUserData) {
        return;
    }
    // The callbacks can run after this view is destroyed. The Ref then reads empty, while a
    // captured this would dangle.
    engine::Ref<ShopLuckyTicketFreeItem> self(this);
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("lucky_ticket_free_coin_title"),
        LanguageManager::Get("lucky_ticket_free_coin_content"), [self](bool yes) {
            if (!yes) {
                return;
            }
            LuckyTicketLinks::ShowRewardedVideo([self](bool watched) {
                if (!watched) {
                    return;
                }
                LuckyTicketService::Instance().GetFreeTicket(
                    [self](int32_t) {
                        // The configuration is read again here, not carried over from the click.
                        // Without it or without the view, only the effect is skipped; the claim is
                        // already done.
                        const auto& config = ConfigManager::Instance().LuckyTicketConfig();
                        ShopLuckyTicketFreeItem* alive = self.Get();
                        if (alive != nullptr && config) {
                            GameEffect::AddEffect(ItemService::LUCKY_TICKET_ITEM,
                                                  config->freeTicket,
                                                  alive->GetTransform().Position(),
                                                  ReceiveLuckyTicketPlace::Place(), 0);
                        }
                    },
                    {});
            });
        });
}

}  // namespace krvo
