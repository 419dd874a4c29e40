/*
 * Fills one pack from the configuration entry at _shopId and sells it through a confirm popup.
 * OnInit must find the pack before the buy button does anything, since _hasPack gates the click.
 * The count and price it stores serve the display, the gem check and the purchase.
 */
#include "minigames/ShopLuckyTicketitem.h"

#include <string>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/ItemService.h"
#include "foundation/LanguageManager.h"
#include "minigames/LuckyTicketLinks.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Log.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/ReceiveLuckyTicketPlace.h"
#include "ui/popups/ConfirmPopup.h"

namespace krvo {

void ShopLuckyTicketitem::OnInit() {
    BaseView::OnInit();
    const auto& config = ConfigManager::Instance().LuckyTicketConfig();
    // The negative check comes before the cast, which would turn -1 into a huge index. On failure
    // _hasPack stays false and the boxes are not filled.
    if (!config || _shopId < 0 || static_cast<size_t>(_shopId) >= config->shopTickets.size()) {
        engine::Log::Warning("ShopLuckyTicketitem: no pack " + std::to_string(_shopId) +
                             " in the lottery configuration");
        return;
    }
    _hasPack = true;
    _tickets = config->shopTickets[static_cast<size_t>(_shopId)];
    // Multiplied in 64 bits: 50,000 tickets at 50,000 gems make 2,500,000,000, more than an
    // int32_t holds.
    _totalGem = static_cast<int64_t>(_tickets) * config->costTicket;
    if (ValueBox* tickets = _ticketBox.Get()) {
        tickets->UpdateValue(_tickets, COUNT_TIME);
    }
    if (ValueBox* gems = _diamonBox.Get()) {
        gems->UpdateValue(_totalGem, COUNT_TIME);
    }
}

void ShopLuckyTicketitem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* buy = _buyButton.Get()) {
        _subscriptions.Add(buy->OnClick.Subscribe([this] { OnClickBuyButton(); }));
    }
}

void ShopLuckyTicketitem::OnClickBuyButton() {
    if (!_hasPack) {
        return;
    }
    // Exactly enough gems passes. The check runs before the popup, so a player who can't pay is
    // never asked to confirm.
    if (AccountManager::Instance().MyAccount.gem < _totalGem) {
        LuckyTicketLinks::ShowNotEnoughGem();
        return;
    }
    if (!LuckyTicketService::Instance().LuckyTicketUserData) {
        return;
    }
    engine::Ref<ShopLuckyTicketitem> self(this);
    // Copied for the callbacks, so the purchase goes through with the confirmed count even if the
    // view is gone by then; only the effect needs the live view.
    const int32_t tickets = _tickets;
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("lucky_ticket_buy_confirm_title"),
        LanguageManager::Get("lucky_ticket_buy_confirm_content"), [self, tickets](bool yes) {
            if (!yes) {
                return;
            }
            LuckyTicketService::Instance().BuyTicket(
                tickets,
                [self, tickets](int32_t) {
                    if (ShopLuckyTicketitem* alive = self.Get()) {
                        GameEffect::AddEffect(ItemService::LUCKY_TICKET_ITEM, tickets,
                                              alive->GetTransform().Position(),
                                              ReceiveLuckyTicketPlace::Place(), 0);
                    }
                },
                {});
        });
}

}  // namespace krvo
