// The table lottery panel's small winner box: the rank's title and the win counting up; two
// seconds after it is given a claim (or at once on OK) the win flies to the header and the
// owner's callback runs, once. Hiding the box drops the pending step. Main thread only; the
// object owns it; its parts are the template's.
#pragma once

#include <functional>

#include "foundation/BaseView.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class LuckyTicketWinnerBox : public BaseView {
public:
    static constexpr float COUNT_TIME = 0.5f;
    static constexpr float FINISH_AFTER = 2.0f;
    static constexpr int64_t FLY_CHIPS = 10000;

    void SetData(const LuckyTicketService::LuckyClaimResult& result,
                 std::function<void()> callback);

    // What the template sets.
    void SetParts(engine::Button* ok, engine::Text* winRank, ValueBox* chip) {
        _okButton = ok;
        _winrankText = winRank;
        _chipText = chip;
    }

protected:
    void OnAddEvent() override;
    void OnDisable() override;

private:
    void Finish();
    engine::Routine FinishLater();

    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Text> _winrankText;
    engine::Ref<ValueBox> _chipText;
    std::function<void()> _callback;
    engine::RoutineHandle _pending;
    bool _finished = true;
};

}  // namespace krvo
