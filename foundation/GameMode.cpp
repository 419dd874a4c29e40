/*
 * Keeps a running score and a best score that is loaded on first need and stored as soon as it is
 * beaten. AddScore drives the flow: it raises the score event, compares with the best, then raises
 * the best-score event and saves.
 */
#include "foundation/GameMode.h"

#include <algorithm>
#include <cstdint>

#include "foundation/StorageManager.h"

namespace krvo {

GameMode::GameMode(int32_t id, std::string name, std::string leaderboardId)
    : Id(id), Name(std::move(name)), _leaderBoardId(std::move(leaderboardId)) {}

int32_t GameMode::BestScore() const {
    if (!_bestScoreLoaded) {
        _bestScoreLoaded = true;
        std::string key = KEY_BEST_SCORE();
        _bestScore = key.empty() ? 0 : StorageManager::LoadInt(key, 0);
    }
    return _bestScore;
}

void GameMode::OnUpdateScore(int32_t score) {
    if (UpdateScoreHandler.HasSubscribers()) {
        UpdateScoreHandler.Raise(score);
    }
}

void GameMode::OnUpdateBestScore(int32_t bestScore) {
    if (UpdateBestScoreHandler.HasSubscribers()) {
        UpdateBestScoreHandler.Raise(bestScore);
    }
}

void GameMode::ResetScore() {
    Score = 0;
    OnUpdateScore(0);
}

void GameMode::AddScore(int32_t score) {
    // Saturate instead of overflowing on absurd totals.
    int64_t total = static_cast<int64_t>(Score) + score;
    // With Score at 2147483000, adding 1000 gives 2147484000 in 64 bits, which is held at
    // 2147483647.
    Score = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    OnUpdateScore(Score);
    // BestScore() loads the stored value before the assignment below, so a later load cannot
    // overwrite the new best. An equal score changes nothing.
    if (Score > BestScore()) {
        _bestScore = Score;
        OnUpdateBestScore(_bestScore);
        SaveBestScoreLocal();
    }
}

void GameMode::SaveBestScoreLocal() {
    std::string key = KEY_BEST_SCORE();
    if (!key.empty()) {
        // Going through BestScore() loads the stored value if it was not read yet, so an early
        // save does not write the initial 0 over it.
        StorageManager::Save(key, BestScore());
    }
}

}  // namespace krvo
