// The three leaderboard positions of a profile (chips, love, gems), each counted up in 0.5 s
// and hidden when unranked (-1). Main thread only.
#pragma once

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class RankingBox : public engine::Component {
public:
    static constexpr float COUNT_TIME = 0.5f;

    void SetData(const Account::Rank& rank);

    // What the template sets.
    void SetBoxes(ValueBox* chip, ValueBox* love, ValueBox* gem) {
        _chipRankBox = chip;
        _loveRankBox = love;
        _gemRankBox = gem;
    }

private:
    engine::Ref<ValueBox> _chipRankBox;
    engine::Ref<ValueBox> _loveRankBox;
    engine::Ref<ValueBox> _gemRankBox;
};

}  // namespace krvo
