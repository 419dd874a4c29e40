/*
 * Carries a claim result through the popup controller to the popup and plays out its timed steps.
 * The static ShowPopup packs the result under RESULT_KEY, and OnShow takes it out again, fills the
 * parts and schedules two delays, one for the chip flight and one for closing. The OK button and
 * the second delay both end in HidePopupSelf.
 */
#include "minigames/LuckyTicketWinnerPopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "foundation/KRVL_GameSoundId.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/Log.h"
#include "ui/effects/GameEffect.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void LuckyTicketWinnerPopup::ShowPopup(const LuckyTicketService::LuckyClaimResult& result) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(NAME_POPUP), engine::Args().Set(RESULT_KEY, result),
                              PopupController::DEFAULT_DELAY);
    }
}

void LuckyTicketWinnerPopup::SetParts(
    engine::Button* ok, engine::Text* winRank, ValueBox* chip, engine::SceneObject* special,
    const std::array<LuckyTicketNumberBox*, LuckyTicketService::NUMBER_COUNT>& numbers) {
    _okButton = ok;
    _winrankText = winRank;
    _chipText = chip;
    _specialObject = special;
    // Copied one by one because the raw pointers become Ref elements, a different array type.
    for (size_t i = 0; i < numbers.size(); ++i) {
        _numberBoxs[i] = numbers[i];
    }
}

void LuckyTicketWinnerPopup::OnCreate() {
    BasePopup::OnCreate();
    // Hidden from the start, so the mark cannot show before OnShow knows the rank.
    if (engine::SceneObject* special = _specialObject.Get()) {
        special->SetActive(false);
    }
}

void LuckyTicketWinnerPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const auto* result = table != nullptr
                             ? table->TryGet<LuckyTicketService::LuckyClaimResult>(RESULT_KEY)
                             : nullptr;
    // Returns before the delays are scheduled, so a popup without a result leaves no later steps
    // behind.
    if (result == nullptr) {
        engine::Log::Error("LuckyTicketWinnerPopup: opened without a claim result");
        HidePopupSelf();
        return;
    }
    if (engine::Text* rank = _winrankText.Get()) {
        rank->SetText(
            LanguageManager::Get("lucky_ticket_win_rank_" + std::to_string(result->winRank)));
    }
    if (ValueBox* chip = _chipText.Get()) {
        chip->UpdateValue(result->chipWin, COUNT_TIME);
    }
    // Set both ways, so showing rank 2 after rank 0 takes the mark away again.
    if (engine::SceneObject* special = _specialObject.Get()) {
        special->SetActive(result->winRank == 0);
    }
    // Stops at the shorter of the two lists, so a result with fewer than six numbers leaves the
    // remaining boxes untouched.
    for (size_t i = 0; i < _numberBoxs.size() && i < result->ticketNumbers.size(); ++i) {
        if (LuckyTicketNumberBox* box = _numberBoxs[i].Get()) {
            box->SetData(result->ticketNumbers[i]);
        }
    }
    KRVO_GameSound::Play(KRVL_GameSoundId::WinLuckyTicket);
    // The delayed step holds a Ref and tests it when it runs, since the value box may be gone by
    // then. At one second the count, which takes half a second, is already over.
    engine::Ref<ValueBox> chipRef = _chipText;
    EngineUtils::RunDelay(
        *this,
        [chipRef] {
            if (ValueBox* chip = chipRef.Get()) {
                GameEffect::AddChipEffect(FLY_CHIPS, chip->GetTransform().Position(), 0);
            }
        },
        FLY_DELAY);
    engine::Ref<LuckyTicketWinnerPopup> self(this);
    EngineUtils::RunDelay(
        *this,
        [self] {
            if (LuckyTicketWinnerPopup* alive = self.Get()) {
                alive->HidePopupSelf();
            }
        },
        CLOSE_AFTER);
}

void LuckyTicketWinnerPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* ok = _okButton.Get()) {
        _subscriptions.Add(ok->OnClick.Subscribe([this] { HidePopupSelf(); }));
    }
}

}  // namespace krvo
