// The gift leaderboard line of a profile, for ranks 1 to 999. Main thread only.
#pragma once

#include <cstdint>

#include "ui/boxes/ContentBox.h"

namespace krvo {

class GiftRankContentBox : public ContentBox {
public:
    void SetRank(int64_t rank) { ShowRank(rank, "common_gift_rank_content"); }
};

}  // namespace krvo
