// A small ranking on home: the top rows of one ranking, from the kept list when there is one,
// else asked once the services are loaded; loading until then. It has as many rows as the scene
// gives it. Main thread only; the scene owns it.
#pragma once

#include <vector>

#include "backend/LeaderboardManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "screens/LeaderboardItem.h"

namespace krvo {

class LeaderboardMiniBox : public BaseView {
public:
    void ShowList(const LeaderboardManager::Rows& list);

    // What the scene sets.
    void SetParts(std::vector<LeaderboardItem*> items, engine::SceneObject* loading,
                  LeaderboardType type) {
        _leaderboardItems.assign(items.begin(), items.end());
        _loadingObject = loading;
        _leaderboardType = type;
    }

protected:
    void OnInit() override;

private:
    engine::Routine Load();

    std::vector<engine::Ref<LeaderboardItem>> _leaderboardItems;
    engine::Ref<engine::SceneObject> _loadingObject;
    LeaderboardType _leaderboardType = LeaderboardType::Chip;
};

}  // namespace krvo
