/*
 * Joins a ticket's numbers, its scratch cover and its claim. SetData fills the labels and hooks
 * the cover; the ticket then completes either through the cover's handler or through Open, and
 * both end in OnCompleted. The _completed flag lets only the first of them start the claim.
 */
#include "minigames/LuckyTicket.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "foundation/KRVL_GameSoundId.h"
#include "foundation/KRVO_GameSound.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

void LuckyTicket::SetParts(
    const std::array<engine::Text*, LuckyTicketService::NUMBER_COUNT>& numbers,
    EraseImage* eraseImage) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        _numberTexts[i] = numbers[i];
    }
    _eraseImage = eraseImage;
}

void LuckyTicket::SetData(const Ticket& ticket) {
    LuckyTicketData = ticket;
    for (size_t i = 0; i < _numberTexts.size(); ++i) {
        if (engine::Text* text = _numberTexts[i].Get()) {
            // A ticket with fewer numbers than labels leaves the rest blank, so no number of an
            // earlier ticket stays.
            text->SetText(i < ticket.ticketNumbers.size() ? std::to_string(ticket.ticketNumbers[i])
                                                          : "");
        }
    }
    EraseImage* cover = _eraseImage.Get();
    if (cover == nullptr) {
        return;
    }
    // A light tap of the finger would go here; the platform has no haptics yet.
    cover->OnDragHandler = [] {
    };
    cover->OnNoiceCompletedHandler = [] {
        KRVO_GameSound::Play(KRVL_GameSoundId::WinLuckTicketNoiceDrawTicketDone, 1.0f);
    };
    cover->OnCompletedHandler = [this] {
        OnCompleted();
    };
}

void LuckyTicket::Open() {
    EraseImage* cover = _eraseImage.Get();
    if (cover == nullptr || _completed) {
        return;
    }
    // Scratching stops before the fade begins; the delay below equals the fade time, so the
    // claim's wait starts about when the cover has faded, some 1.5 seconds before the claim in
    // all.
    cover->SetEnabled(false);
    if (auto* image = cover->Object().GetComponent<engine::RawImage>()) {
        engine::Tweens::Fade(*image, 0.0f, REVEAL_TIME);
    }
    // The ticket may be gone when the delay ends, so it is checked through the reference.
    engine::Ref<LuckyTicket> self(this);
    EngineUtils::RunDelay(
        *this,
        [self] {
            if (LuckyTicket* alive = self.Get()) {
                alive->OnCompleted();
            }
        },
        REVEAL_TIME);
}

void LuckyTicket::OnCompleted() {
    if (_completed) {
        return;
    }
    _completed = true;
    if (EraseImage* cover = _eraseImage.Get()) {
        // This may run inside the cover's own completed handler; clearing it here is fine because
        // the cover calls a copy.
        cover->OnDragHandler = {};
        cover->OnNoiceCompletedHandler = {};
        cover->OnCompletedHandler = {};
    }
    StartRoutine(ClaimLater());
}

engine::Routine LuckyTicket::ClaimLater() {
    co_await engine::Wait::Seconds(CLAIM_DELAY);
    // Read after the wait, so the ticket claimed is the one held at that moment.
    if (!LuckyTicketData) {
        engine::Log::Warning("LuckyTicket: completed without a ticket; nothing is claimed");
        co_return;
    }
    LuckyTicketService::Instance().ClaimTicket(LuckyTicketData->id, {}, {});
}

}  // namespace krvo
