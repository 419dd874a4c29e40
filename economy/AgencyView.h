// The root view of the scene "Agency", where an agency account lands after its login: its info
// and balance boxes, kept in step with every account update while the view is active, and the
// buttons for logout, history, inbox, support, shop and transfer. Main thread only; the scene
// owns it, its widgets are the scene builder's.
#pragma once

#include "economy/AgencyInfoBox.h"
#include "economy/AgencySatisticsBox.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

struct AgencyViewParts {
    engine::Button* logoutButton = nullptr;
    engine::Button* historyButton = nullptr;
    engine::Button* inboxButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* transferButton = nullptr;
    AgencyInfoBox* agencyInfoBox = nullptr;
    AgencySatisticsBox* agencySatisticsBox = nullptr;
};

class AgencyView : public BaseComponent {
public:
    // The inbox popup's template, which the player screens register.
    static constexpr const char* INBOX_POPUP = "InboxPopup";

    void SetParts(const AgencyViewParts& parts);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Fill();
    void Bind(const engine::Ref<engine::Button>& button, void (*action)());

    engine::Ref<engine::Button> _logoutButton;
    engine::Ref<engine::Button> _historyButton;
    engine::Ref<engine::Button> _inboxButton;
    engine::Ref<engine::Button> _supportButton;
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<engine::Button> _transferButton;
    engine::Ref<AgencyInfoBox> _agencyInfoBox;
    engine::Ref<AgencySatisticsBox> _agencySatisticsBox;
};

}  // namespace krvo
