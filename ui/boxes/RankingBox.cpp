/*
 * Sends each rank through one helper, so the boxes share the same handling of a missing box and of
 * -1.
 */
#include "ui/boxes/RankingBox.h"

#include "platform/engine/SceneObject.h"

namespace krvo {
namespace {

void ShowPosition(const engine::Ref<ValueBox>& box, int32_t position) {
    ValueBox* target = box.Get();
    if (target == nullptr) {
        return;
    }
    if (position == -1) {
        target->Object().SetActive(false);
        return;
    }
    // An earlier -1 may have hidden the box, so it is switched on again before the count.
    target->Object().SetActive(true);
    target->UpdateValue(position, RankingBox::COUNT_TIME);
}

}  // namespace

void RankingBox::SetData(const Account::Rank& rank) {
    ShowPosition(_chipRankBox, rank.chip);
    ShowPosition(_loveRankBox, rank.love);
    ShowPosition(_gemRankBox, rank.gem);
}

}  // namespace krvo
