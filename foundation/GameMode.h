// A game mode whose best score is kept on the device, under a key the derived mode names.
// Main thread only; owned by whoever makes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"

namespace krvo {

class GameMode {
public:
    GameMode(int32_t id, std::string name, std::string leaderboardId);
    virtual ~GameMode() = default;

    // The storage key of the best score; none ("") in the base, where nothing is stored.
    [[nodiscard]] virtual std::string KEY_BEST_SCORE() const { return {}; }
    virtual void OnUpdateScore(int32_t score);
    virtual void OnUpdateBestScore(int32_t bestScore);

    void ResetScore();
    void AddScore(int32_t score);
    void SaveBestScoreLocal();
    virtual void PostScore() {}

    // Read from KEY_BEST_SCORE at first use: a base constructor cannot reach the derived
    // mode's key, so the stored value is loaded once the mode is complete.
    [[nodiscard]] int32_t BestScore() const;

    int32_t Id = 0;
    std::string Name;
    int32_t Score = 0;
    engine::Event<int32_t> UpdateScoreHandler;
    engine::Event<int32_t> UpdateBestScoreHandler;

protected:
    std::string _leaderBoardId;

private:
    mutable int32_t _bestScore = 0;
    mutable bool _bestScoreLoaded = false;
};

}  // namespace krvo
