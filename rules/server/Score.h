// One priced item of the offline dealer's scoring (a red Two, a Four, ...) and the kinds of
// item. A plain value; main thread only.
#pragma once

#include <cstdint>

#include "rules/Card.h"

namespace krvo::server {

enum class ScoreType : int32_t {
    RedTwo = 1,
    BlackTwo = 2,
    ThreeOfComboStraight = 3,
    FourOfComboStraight = 4,
    FourOfAKind = 5,
};

class Score {
public:
    ScoreType Type = ScoreType::RedTwo;
    bool IsWin = false;

    void AddCard(const Card& card) { _cards.push_back(&card); }
    void AddCards(const CardList& cards) {
        _cards.insert(_cards.end(), cards.begin(), cards.end());
    }
    [[nodiscard]] const CardList& Cards() const { return _cards; }

private:
    CardList _cards;
};

}  // namespace krvo::server
