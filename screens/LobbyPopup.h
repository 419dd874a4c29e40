// The table list as a popup: one row per listed table at once, free tables shown too; it
// unsubscribes from the list when hidden. No screen opens it yet. Main thread only; the popup
// controller owns it and it owns its rows.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/LobbyPopupItem.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class LobbyPopup : public BasePopup {
public:
    static constexpr std::string_view LOBBY_POPUP = "LobbyPopup";

    [[nodiscard]] const std::vector<engine::Ref<LobbyPopupItem>>& Rows() const { return _tables; }

    // What the template sets.
    void SetParts(LobbyPopupItem* baseItem, engine::Transform* container,
                  engine::ScrollView* scrollRect) {
        _baseLobbyPopupItem = baseItem;
        _container = container;
        _scrollRect = scrollRect;
    }

protected:
    void OnCreate() override;
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    engine::Ref<LobbyPopupItem> _baseLobbyPopupItem;
    engine::Ref<engine::Transform> _container;
    engine::Ref<engine::ScrollView> _scrollRect;
    std::vector<engine::Ref<LobbyPopupItem>> _tables;
};

}  // namespace krvo
