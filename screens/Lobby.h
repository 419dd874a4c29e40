// The view of the scene "Lobby": one tab per table variant, the shown variant's tables as rows
// (built 20 a frame with scrolling held, so a long list never stalls a frame), and the quick
// join, create and world-chat buttons. It subscribes to the variant's table list while it is
// enabled and unsubscribes when disabled. Main thread only; the lobby owns its rows.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/LobbyPopupItem.h"
#include "table/Table.h"
#include "ui/buttons/TabGroup.h"

namespace krvo {

class Lobby : public BaseSceneView {
public:
    static constexpr size_t ROWS_PER_FRAME = 20;
    static constexpr float BUILD_TOP_Y = -1000.0f;

    // What the scene sets: the row template is an inactive row whose template is copied.
    void SetParts(LobbyPopupItem* baseItem, engine::Transform* container,
                  engine::ScrollView* scrollRect, TabGroup* tabGroup);
    void SetButtons(engine::Button* quickJoin, engine::Button* createTable, engine::Button* chat);

    [[nodiscard]] const std::vector<engine::Ref<LobbyPopupItem>>& Rows() const { return _tables; }
    [[nodiscard]] bool IsBuilding() const { return _loadRoutine.IsRunning(); }
    [[nodiscard]] int32_t VariantId() const { return _variantId; }

    // The level message of a locked variant; handler runs when it is closed.
    static void ShowLevelMessage(int32_t variantId, std::function<void()> handler);

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;

private:
    void OnSelectTab(TabItem* tab);
    void OnSubscribeTable();
    void OnTableInfo(const Table& table);
    void ClearTables();
    engine::Routine LoadTables(std::vector<Table> tables);

    engine::Ref<LobbyPopupItem> _baseLobbyPopupItem;
    engine::Ref<engine::Transform> _container;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::Button> _quickJoinButton;
    engine::Ref<engine::Button> _createTableButton;
    engine::Ref<engine::Button> _chatButton;
    std::vector<engine::Ref<LobbyPopupItem>> _tables;
    engine::RoutineHandle _loadRoutine;
    int32_t _variantId = 0;
    int32_t _oldTabIndex = -1;
};

}  // namespace krvo
