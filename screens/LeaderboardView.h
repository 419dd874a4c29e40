// The root view of the scene "Leaderboard": one tab per ranking; selecting a tab shows its
// box and empties the others. Its home button goes home. Main thread only; the scene owns it.
#pragma once

#include <vector>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "screens/LeaderboardBox.h"
#include "ui/buttons/TabGroup.h"

namespace krvo {

class LeaderboardView : public BaseSceneView {
public:
    void SetParts(TabGroup* tabs, const std::vector<LeaderboardBox*>& boxes) {
        _tabGroup = tabs;
        _boxes.assign(boxes.begin(), boxes.end());
    }
    [[nodiscard]] LeaderboardBox* Box(size_t index) const {
        return index < _boxes.size() ? _boxes[index].Get() : nullptr;
    }
    [[nodiscard]] TabGroup* Tabs() const { return _tabGroup.Get(); }

protected:
    void OnAddEvent() override;

private:
    void OnSelectTab(TabItem* item);

    engine::Ref<TabGroup> _tabGroup;
    std::vector<engine::Ref<LeaderboardBox>> _boxes;
};

}  // namespace krvo
