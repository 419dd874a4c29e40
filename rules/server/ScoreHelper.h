// The offline dealer's price table, in units of the deal chip: what a beaten or left-over
// strong card costs and what a round result costs. Stateless; any thread.
#pragma once

#include "rules/server/Score.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::server {

class ScoreHelper {
public:
    ScoreHelper() = delete;

    // RedTwo 1.0, BlackTwo 0.5, ThreeOfComboStraight 1.0, FourOfComboStraight 2.0,
    // FourOfAKind 1.5; 0 for any other value.
    [[nodiscard]] static float GetScore(ScoreType scoreType);
    // Lose 1.0, Suffocate 0.5; 0 otherwise.
    [[nodiscard]] static float GetScore(ResultType resultType);
};

}  // namespace krvo::server
