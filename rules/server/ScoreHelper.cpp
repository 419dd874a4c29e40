/*
 * Two fixed lookups turn a scored item or a round result into a factor, which a caller multiplies
 * by its own stake.
 */
#include "rules/server/ScoreHelper.h"

namespace krvo::server {

float ScoreHelper::GetScore(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::RedTwo:
            return 1.0F;
        case ScoreType::BlackTwo:
            return 0.5F;
        case ScoreType::ThreeOfComboStraight:
            return 1.0F;
        case ScoreType::FourOfComboStraight:
            return 2.0F;
        case ScoreType::FourOfAKind:
            return 1.5F;
    }
    // Reached only when the value matches no case, such as a number cast to the enum.
    return 0.0F;
}

float ScoreHelper::GetScore(ResultType resultType) {
    switch (resultType) {
        case ResultType::Lose:
            return 1.0F;
        case ResultType::Suffocate:
            return 0.5F;
        default:
            return 0.0F;
    }
}

}  // namespace krvo::server
