// One lottery ticket on screen: its six numbers under a scratch cover. When the cover is
// scratched away (or revealed by Open) the ticket is claimed one second later; the screens
// react to the service's claim events. Main thread only; the object owns it; the cover and the
// labels are the template's.
#pragma once

#include <array>
#include <optional>

#include "foundation/BaseView.h"
#include "minigames/EraseImage.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LuckyTicket : public BaseView {
public:
    using Ticket = LuckyTicketService::LuckyTicket;
    static constexpr float CLAIM_DELAY = 1.0f;
    static constexpr float REVEAL_TIME = 0.5f;

    std::optional<Ticket> LuckyTicketData;

    // Shows the numbers and takes over the cover's handlers.
    void SetData(const Ticket& ticket);
    // The automatic reveal: no more scratching, the cover fades away and the ticket completes.
    void Open();
    // Whether the ticket has completed (scratched, revealed) and its claim is on its way.
    [[nodiscard]] bool IsCompleted() const { return _completed; }

    // What the template sets.
    void SetParts(const std::array<engine::Text*, LuckyTicketService::NUMBER_COUNT>& numbers,
                  EraseImage* eraseImage);
    [[nodiscard]] EraseImage* Cover() const { return _eraseImage.Get(); }

private:
    void OnCompleted();
    engine::Routine ClaimLater();

    std::array<engine::Ref<engine::Text>, LuckyTicketService::NUMBER_COUNT> _numberTexts;
    engine::Ref<EraseImage> _eraseImage;
    bool _completed = false;
};

}  // namespace krvo
