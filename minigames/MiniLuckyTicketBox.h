// The compact lottery panel another screen holds: it slides in and out (the choice kept across
// restarts), shows the player's ticket count, and in its automatic mode takes and claims one
// ticket after another without scratching, showing each claimed ticket and the winner box for a
// win. With no tickets its lottery button shows a small ticket shop instead. A failed ticket
// request or claim ends the routine's wait; the next pass goes on. Main thread only; the
// object owns the ticket copies; the parts are the template's.
#pragma once

#include <string_view>

#include "foundation/BaseComponent.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWinnerBox.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class MiniLuckyTicketBox : public BaseComponent {
public:
    static constexpr std::string_view OPEN_KEY = "MiniLuckyTicketBox_open";
    static constexpr float PASS_WAIT = 1.0f;
    static constexpr float STEP_WAIT = 0.5f;
    static constexpr float SLIDE_TIME = 0.5f;

    struct Parts {
        LuckyTicket* baseluckyTicket = nullptr;  // built from a registered template
        engine::Transform* showPlace = nullptr;
        engine::Transform* hidePlace = nullptr;
        engine::SceneObject* shopObject = nullptr;
        engine::Button* openButton = nullptr;  // the lottery button
        engine::Button* openMiniButton = nullptr;
        engine::Button* closeMiniButton = nullptr;
        engine::Transform* root = nullptr;
        engine::Transform* showMiniPlace = nullptr;
        engine::Transform* hideMiniPlace = nullptr;
        LuckyTicketWinnerBox* luckyTicketWinnerBox = nullptr;
        ValueBox* ticketValueBox = nullptr;
        engine::Toggle* autoToggle = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

    [[nodiscard]] bool IsOpen() const { return _isOpen; }
    [[nodiscard]] bool AutoMode() const;
    // The claimed ticket shown, or null.
    [[nodiscard]] LuckyTicket* CurrentTicket() const { return _currentLuckyTicket.Get(); }

    void OnClickOpenButton();
    void OnClickOpenMiniButton();
    void OnClickCloseMiniButton();

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnInitAfterEvent() override;

private:
    void DrawButtons();
    void SetAutoMode(bool on);
    void SetShop(bool visible);
    void UpdateCount();
    void ShowTicket(const LuckyTicketService::LuckyTicket& ticket);
    void RemoveTicket();
    void OnClaimed(const LuckyTicketService::LuckyClaimResult& result, const std::string& ticketId);
    engine::Routine PlaceOnNextFrame();
    engine::Routine AutoTickets();

    engine::Ref<LuckyTicket> _baseluckyTicket;
    engine::Ref<engine::Transform> _showPlace;
    engine::Ref<engine::Transform> _hidePlace;
    engine::Ref<engine::SceneObject> _shopObject;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _openMiniButton;
    engine::Ref<engine::Button> _closeMiniButton;
    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::Transform> _showMiniPlace;
    engine::Ref<engine::Transform> _hideMiniPlace;
    engine::Ref<LuckyTicketWinnerBox> _luckyTicketWinnerBox;
    engine::Ref<ValueBox> _ticketValueBox;
    engine::Ref<engine::Toggle> _autoToggle;

    bool _isOpen = true;
    engine::Ref<LuckyTicket> _currentLuckyTicket;
    bool _waiting = false;
};

}  // namespace krvo
