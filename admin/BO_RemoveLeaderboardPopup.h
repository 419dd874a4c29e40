// The console's removal of a player from one leaderboard or, with "All", from each in turn:
// one removal in flight at a time, and the first refusal ends the run. Main thread only; the
// popup controller owns it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_RemoveLeaderboardPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_RemoveLeaderboardPopup";
    static constexpr const char* ALL = "All";

    static BO_RemoveLeaderboardPopup* ShowPopup(const std::string& accountId);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::Dropdown* leaderboards, engine::InputField* id, engine::Button* remove) {
        _leaderboardIdsDropdown = leaderboards;
        _idInputField = id;
        _removeButton = remove;
    }

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void Remove();
    engine::Routine RemoveAll();
    [[nodiscard]] std::string UserId() const;

    engine::Ref<engine::Dropdown> _leaderboardIdsDropdown;
    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::Button> _removeButton;
    std::vector<std::string> _leaderboardIds{"topchip", "topgem", "toplove"};
};

}  // namespace krvo
