// One ranking of the leaderboard scene: shows the kept list of its kind at once, else asks the
// backend, one row per ranked player under the row template's parent, and the player's own row
// below. Show starts from an empty list; Hide removes the rows. Main thread only; its object
// owns it and the rows it made.
#pragma once

#include <optional>
#include <vector>

#include "backend/LeaderboardManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/LeaderboardItem.h"

namespace krvo {

class LeaderboardBox : public BaseView {
public:
    LeaderboardType type = LeaderboardType::Chip;

    struct Parts {
        LeaderboardItem* baseLeaderboardItem = nullptr;
        engine::SceneObject* loadingObject = nullptr;
        engine::SceneObject* noDataObject = nullptr;
        engine::SceneObject* hasDataObject = nullptr;
        LeaderboardItem* myLeaderboardItem = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show();
    void Hide();
    void ShowList(const LeaderboardManager::Rows& rows, const std::optional<Leaderboard>& mine);

    [[nodiscard]] std::vector<LeaderboardItem*> Items() const;

protected:
    void OnCreate() override;

private:
    engine::Ref<LeaderboardItem> _baseLeaderboardItem;
    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::SceneObject> hasDataObject;
    engine::Ref<LeaderboardItem> _myLeaderboardItem;
    std::vector<engine::Ref<LeaderboardItem>> items;
};

}  // namespace krvo
