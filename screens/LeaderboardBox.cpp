/*
 * Shows one ranking, chosen by type, as a list of cloned rows plus the player's own row. Show
 * clears the old rows, turns on the loading mark and takes the rows the manager already keeps, or
 * requests them if there are none. Both ways end in ShowList, which swaps the loading mark for the
 * list or the no-data mark. OnCreate hides everything beforehand, the template row included.
 */
#include "screens/LeaderboardBox.h"

#include <string>

#include "foundation/EngineUtils.h"

namespace krvo {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void LeaderboardBox::SetParts(const Parts& parts) {
    _baseLeaderboardItem = parts.baseLeaderboardItem;
    _loadingObject = parts.loadingObject;
    _noDataObject = parts.noDataObject;
    hasDataObject = parts.hasDataObject;
    _myLeaderboardItem = parts.myLeaderboardItem;
}

void LeaderboardBox::OnCreate() {
    BaseView::OnCreate();
    if (LeaderboardItem* base = _baseLeaderboardItem.Get()) {
        base->Object().SetActive(false);
    }
    SetActive(_loadingObject, false);
    SetActive(_noDataObject, false);
    SetActive(hasDataObject, false);
    if (LeaderboardItem* mine = _myLeaderboardItem.Get()) {
        mine->Object().SetActive(false);
    }
}

// Rows whose objects are gone are left out, so the result can be shorter than the stored list.
std::vector<LeaderboardItem*> LeaderboardBox::Items() const {
    std::vector<LeaderboardItem*> out;
    for (const auto& item : items) {
        if (LeaderboardItem* i = item.Get()) {
            out.push_back(i);
        }
    }
    return out;
}

void LeaderboardBox::Show() {
    // A second Show would otherwise add its rows below the last one's.
    Hide();
    SetActive(_loadingObject, true);
    SetActive(_noDataObject, false);
    SetActive(hasDataObject, false);
    LeaderboardManager& ranks = LeaderboardManager::Instance();
    const LeaderboardManager::Rows* kept = nullptr;
    const std::optional<Leaderboard>* mine = nullptr;
    using Get = void (LeaderboardManager::*)(LeaderboardManager::Callback,
                                             BaseServiceManager::ErrorCallback);
    // Pointer to the manager method that fetches this ranking, so the request below is written
    // once for the four types.
    Get get = nullptr;
    // Each case must set all three pointers, as they are used below without a null check. A new
    // LeaderboardType needs its own case here.
    switch (type) {
        case LeaderboardType::Chip:
            kept = &ranks.ChipRanks();
            mine = &ranks.MyChipRank();
            get = &LeaderboardManager::GetChipRank;
            break;
        case LeaderboardType::Gift:
            kept = &ranks.GiftRanks();
            mine = &ranks.MyGiftRank();
            get = &LeaderboardManager::GetGiftRank;
            break;
        case LeaderboardType::Elo:
            kept = &ranks.EloRanks();
            mine = &ranks.MyEloRank();
            get = &LeaderboardManager::GetEloRank;
            break;
        case LeaderboardType::Gem:
            kept = &ranks.GemRanks();
            mine = &ranks.MyGemRank();
            get = &LeaderboardManager::GetGemRank;
            break;
    }
    // Kept rows are shown at once without a request. An empty list counts as not loaded, so a
    // ranking without rows is requested again at each Show.
    if (!kept->empty()) {
        ShowList(*kept, *mine);
        return;
    }
    // The answer may come after the box is gone; the callback holds a Ref and tests it instead of
    // using a bare this.
    engine::Ref<LeaderboardBox> self(this);
    (ranks.*get)(
        [self](const LeaderboardManager::Rows& rows, const std::optional<Leaderboard>& own) {
            if (self) {
                self->ShowList(rows, own);
            }
        },
        {});
}

void LeaderboardBox::ShowList(const LeaderboardManager::Rows& rows,
                              const std::optional<Leaderboard>& mine) {
    SetActive(_loadingObject, false);
    SetActive(_noDataObject, rows.empty());
    SetActive(hasDataObject, !rows.empty());
    if (LeaderboardItem* base = _baseLeaderboardItem.Get()) {
        items.reserve(items.size() + rows.size());
        for (const Leaderboard& row : rows) {
            LeaderboardItem* item = EngineUtils::Clone(*base);
            // A failed clone uses up no number: if the second of three fails, the third row
            // becomes "LeaderboardItem2".
            if (item == nullptr) {
                continue;
            }
            // Named by place, so that a path finds one row.
            item->Object().SetName("LeaderboardItem" + std::to_string(items.size() + 1));
            item->UpdateData(row, type);
            items.emplace_back(item);
        }
    }
    // The own row needs both its part and a rank; mine is empty when the manager has none for the
    // player.
    if (LeaderboardItem* own = _myLeaderboardItem.Get(); own != nullptr && mine) {
        own->UpdateData(*mine, type);
        own->Object().SetActive(true);
    }
}

// Removes just the cloned rows; the loading and data marks are left to Show and ShowList.
void LeaderboardBox::Hide() {
    for (const auto& item : items) {
        if (LeaderboardItem* i = item.Get()) {
            engine::Destroy(i->Object());
        }
    }
    items.clear();
}

}  // namespace krvo
