// The lottery scene's ticket area: the player's ticket count, and one ticket at a time sliding
// in from the hide place to be scratched by hand, or revealed automatically while the auto-open
// toggle is on and no popup is open. A routine takes the next ticket each pass once the shown
// one is claimed; a claim that wins opens the winner popup. A failed ticket request or claim
// ends the routine's wait, and a ticket whose claim failed slides away, so the next pass takes
// it again. Main thread only; the object owns the ticket copies; the parts are the template's.
#pragma once

#include <optional>

#include "foundation/BaseView.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class MyLuckyTicketBox : public BaseView {
public:
    static constexpr float PASS_WAIT = 1.0f;
    static constexpr float SLIDE_TIME = 0.5f;

    struct Parts {
        engine::SceneObject* loadingObject = nullptr;
        engine::SceneObject* hasDataObject = nullptr;
        engine::SceneObject* noDataObject = nullptr;
        engine::SceneObject* noTicketObject = nullptr;
        ValueBox* luckyTicketValueBox = nullptr;
        engine::Transform* hidePlace = nullptr;
        engine::Transform* showPlace = nullptr;
        LuckyTicket* baseLuckyTicket = nullptr;  // built from a registered template
        engine::Toggle* autoOpen = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

    // The ticket shown, or null.
    [[nodiscard]] LuckyTicket* CurrentTicket() const { return _currentLuckyTicket.Get(); }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnActive() override;
    void OnAddEvent() override;

private:
    void UpdateView();
    void ShowTicket(const std::optional<LuckyTicketService::LuckyTicket>& ticket);
    void RemoveTicket();
    void OnClaimCompleted(const LuckyTicketService::LuckyClaimResult& result);
    void OnClaimFailed();
    [[nodiscard]] static bool PopupOpen();
    engine::Routine AutoTickets();

    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::SceneObject> _hasDataObject;
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> _noTicketObject;
    engine::Ref<ValueBox> _luckyTicketValueBox;
    engine::Ref<engine::Transform> _hidePlace;
    engine::Ref<engine::Transform> _showPlace;
    engine::Ref<LuckyTicket> _baseLuckyTicket;
    engine::Ref<engine::Toggle> _autoOpen;
    engine::Ref<LuckyTicket> _currentLuckyTicket;
    engine::RoutineHandle _routine;
    bool _waitingTicket = false;
    bool _waitingClaim = false;
};

}  // namespace krvo
