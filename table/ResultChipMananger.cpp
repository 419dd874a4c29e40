/*
 * Turns round results into short-lived visuals, asking two functions set by the scene where the
 * seats are. Bubbles are cloned from a template loaded by path, while flights are passed on to the
 * chip effect.
 */
#include "table/ResultChipMananger.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "table/ChangeChipItem.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void ResultChipMananger::ShowChipChanges(const std::vector<int64_t>& chipChanges) {
    const auto source = engine::Resources::Load(_baseChangeChipItem);
    if (!source) {
        engine::Log::Error("ResultChipMananger: no template " + _baseChangeChipItem);
        return;
    }
    for (size_t i = 0; i < chipChanges.size(); ++i) {
        const int64_t change = chipChanges[i];
        // Calling an empty std::function throws, so an unset one counts as no place. With changes
        // {-50, 0, 50} and all seats placed, seats 0 and 2 get a bubble.
        const auto place =
            ChipResultPlaceOf ? ChipResultPlaceOf(static_cast<int32_t>(i)) : std::nullopt;
        if (change == 0 || !place) {
            continue;
        }
        engine::SceneObject& bubble = engine::Instantiate(*source, &Object());
        bubble.GetTransform().SetLocalScale(engine::Vector3::One());
        bubble.GetTransform().SetPosition(*place);
        if (auto* item = bubble.GetComponent<ChangeChipItem>()) {
            item->Show(change);
        }
        engine::Destroy(bubble, BUBBLE_LIFE_TIME);
    }
}

void ResultChipMananger::ResultChip(int32_t fromPlayerId, int32_t toPlayerId, int64_t chip) {
    const auto from = PlayerPlaceOf ? PlayerPlaceOf(fromPlayerId) : std::nullopt;
    const auto to = PlayerPlaceOf ? PlayerPlaceOf(toPlayerId) : std::nullopt;
    // A flight needs both ends; if either seat has no place, nothing is shown.
    if (from && to) {
        GameEffect::AddChipEffect(chip, *from, *to, 0);
    }
}

}  // namespace krvo
