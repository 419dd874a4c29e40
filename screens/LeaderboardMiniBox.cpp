/*
 * Fills a fixed set of rows with the top of one ranking. OnInit hides the rows and starts Load, a
 * routine that waits for the services, then takes the manager's kept list or requests one. Both
 * ways end in ShowList, which turns the loading object off and fills the rows.
 */
#include "screens/LeaderboardMiniBox.h"

#include "foundation/AppControl.h"

namespace krvo {

void LeaderboardMiniBox::OnInit() {
    BaseView::OnInit();
    for (const auto& ref : _leaderboardItems)
        if (LeaderboardItem* item = ref.Get())
            item->Object().SetActive(false);
    StartRoutine(Load());
}

engine::Routine LeaderboardMiniBox::Load() {
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(true);
    // The control is looked up anew each frame, because it can be null and its services may not be
    // ready yet.
    for (;;) {
        AppControl* control = AppControl::Current();
        if (control && control->IsInitService())
            break;
        co_await engine::Wait::Frame();
    }
    LeaderboardManager& boards = LeaderboardManager::Instance();
    const LeaderboardManager::Rows* kept = nullptr;
    // Points to the manager's request method, set together with kept so that both belong to the
    // same ranking.
    void (LeaderboardManager::*request)(LeaderboardManager::Callback,
                                        BaseServiceManager::ErrorCallback) = nullptr;
    switch (_leaderboardType) {
        case LeaderboardType::Chip:
            kept = &boards.ChipRanks();
            request = &LeaderboardManager::GetChipRank;
            break;
        case LeaderboardType::Gift:
            kept = &boards.GiftRanks();
            request = &LeaderboardManager::GetGiftRank;
            break;
        case LeaderboardType::Elo:
            kept = &boards.EloRanks();
            request = &LeaderboardManager::GetEloRank;
            break;
        case LeaderboardType::Gem:
            kept = &boards.GemRanks();
            request = &LeaderboardManager::GetGemRank;
            break;
    }
    // Null only for a type outside the four cases; request is then null too and must not be
    // called.
    if (!kept)
        co_return;
    if (!kept->empty()) {
        ShowList(*kept);
        co_return;
    }
    // The answer may outlive the box, so the callback goes through a Ref.
    engine::Ref<LeaderboardMiniBox> self(this);
    (boards.*request)(
        [self](const LeaderboardManager::Rows& rows, const std::optional<Leaderboard>&) {
            if (LeaderboardMiniBox* box = self.Get())
                box->ShowList(rows);
        },
        {});
}

void LeaderboardMiniBox::ShowList(const LeaderboardManager::Rows& list) {
    if (engine::SceneObject* loading = _loadingObject.Get())
        loading->SetActive(false);
    for (size_t i = 0; i < _leaderboardItems.size(); ++i) {
        LeaderboardItem* item = _leaderboardItems[i].Get();
        if (!item)
            continue;
        // With 5 rows and 3 entries, rows 0 to 2 are filled and rows 3 and 4 hidden; entries
        // beyond the last row are left out.
        bool shown = i < list.size();
        item->Object().SetActive(shown);
        if (shown)
            item->UpdateData(list[i], _leaderboardType);
    }
}

}  // namespace krvo
