/*
 * Fills a carousel entry from the draw result that LuckyTicketService holds. UpdateView reads that
 * shared result at init and again whenever the service reports an update, so the view keeps no
 * copy of its own. Centring and leaving switch the ticket picture, and selecting leads a fully
 * logged-in player to the lottery scene.
 */
#include "screens/LuckyTicketMenu.h"

#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Text.h"

namespace krvo {

void LuckyTicketMenu::OnInit() {
    CenterItem::OnInit();
    UpdateView();
    // Both callbacks are empty: a fresh result reaches the view through the update event
    // subscribed in OnAddEvent.
    LuckyTicketService::Instance().GetLuckyTicketResult({}, {});
    const auto& config = ConfigManager::Instance().LuckyTicketConfig();
    if (LockFeatureBox* lock = _lockFeatureBox.Get())
        lock->SetData(config ? config->openTime : 0);
}

void LuckyTicketMenu::OnAddEvent() {
    CenterItem::OnAddEvent();
    _subscriptions.Add(LuckyTicketService::Instance().OnUpdateLuckyTicketResultHandler.Subscribe(
        [this](const auto&) { UpdateView(); }));
}

void LuckyTicketMenu::UpdateView() {
    const auto& result = LuckyTicketService::Instance().LuckyTicketResultData;
    if (engine::SceneObject* hasData = _hasData.Get())
        hasData->SetActive(result.has_value());
    if (!result)
        return;
    // Stops at the shorter list: with 6 boxes and 5 numbers the sixth box keeps what it showed.
    for (size_t i = 0; i < _numberBoxs.size() && i < result->ticketNumbers.size(); ++i)
        if (LuckyTicketNumberBox* box = _numberBoxs[i].Get())
            box->SetData(result->ticketNumbers[i]);
    if (engine::Text* date = _dateText.Get())
        date->SetText(engine::text::ReplaceAll(
            LanguageManager::Get("game_menu_lucky_ticket_date"), "[DATE]",
            DateTimeHelper::FromMillisecondsLocal(result->time).Format("dd/MM/yyyy")));
}

void LuckyTicketMenu::OnCenter() {
    CenterItem::OnCenter();
    if (engine::SceneObject* ticket = _ticket.Get())
        ticket->SetActive(true);
}

void LuckyTicketMenu::OnOver() {
    CenterItem::OnOver();
    if (engine::SceneObject* ticket = _ticket.Get())
        ticket->SetActive(false);
}

void LuckyTicketMenu::OnSelect() {
    // Selecting shows the ticket picture too, even when the scene change below is refused.
    OnCenter();
    AppControl* control = AppControl::Current();
    if (!control)
        return;
    if (control->IsFullLoggedIn())
        control->GotoScene(SceneConfig::LUCKY_TICKET);
    else
        control->ShowMessageOffLine();
}

}  // namespace krvo
