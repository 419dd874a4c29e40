/*
 * Shows a claim's result and ends it once, by timer or by button. SetData arms the box and starts
 * FinishLater; that routine and the OK button both lead to Finish, where _finished lets only the
 * first through.
 */
#include "minigames/LuckyTicketWinnerBox.h"

#include <string>
#include <utility>

#include "foundation/KRVL_GameSoundId.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/LanguageManager.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void LuckyTicketWinnerBox::SetData(const LuckyTicketService::LuckyClaimResult& result,
                                   std::function<void()> callback) {
    // Stops the timer of an earlier claim, which would otherwise end this one too soon; the
    // earlier callback is replaced without being run.
    StopRoutine(_pending);
    _callback = std::move(callback);
    _finished = false;
    if (engine::Text* rank = _winrankText.Get()) {
        rank->SetText(
            LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(result.winRank)));
    }
    if (ValueBox* chip = _chipText.Get()) {
        chip->UpdateValue(result.chipWin, COUNT_TIME);
    }
    KRVO_GameSound::Play(KRVL_GameSoundId::WinLuckyTicket);
    // While the box is inactive no timer starts, so only OK can end the claim.
    if (IsActiveAndEnabled()) {
        _pending = StartRoutine(FinishLater());
    }
}

void LuckyTicketWinnerBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* ok = _okButton.Get()) {
        _subscriptions.Add(ok->OnClick.Subscribe([this] { Finish(); }));
    }
}

void LuckyTicketWinnerBox::OnDisable() {
    StopRoutine(_pending);
    BaseView::OnDisable();
}

engine::Routine LuckyTicketWinnerBox::FinishLater() {
    co_await engine::Wait::Seconds(FINISH_AFTER);
    // Cleared first so that StopRoutine in Finish does not act on the routine that is now running
    // it.
    _pending = {};
    Finish();
}

void LuckyTicketWinnerBox::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    StopRoutine(_pending);
    if (ValueBox* chip = _chipText.Get()) {
        GameEffect::AddChipEffect(FLY_CHIPS, chip->GetTransform().Position(), 0);
    }
    // The callback may hide this box; it runs last, from a moved-out copy.
    if (std::function<void()> callback = std::exchange(_callback, {})) {
        callback();
    }
}

}  // namespace krvo
