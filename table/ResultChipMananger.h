// The chip changes of a round end over the seats: a bubble per seat whose change is not zero
// (gone 5 s later), and chip flights from the losing to the receiving seat. The scene hands it
// the changes as plain values and tells it where the seats are. Main thread only; the manager
// owns the bubbles.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Vector3.h"

namespace krvo {

class ResultChipMananger : public BaseView {
public:
    static constexpr const char* CHANGE_CHIP_TEMPLATE = "Table/ChangeChipItem";
    static constexpr float BUBBLE_LIFE_TIME = 5.0f;

    // Set by the scene: the world point of a seated player's chip-result place, and of the
    // seat itself; none when no player sits at that server seat.
    std::function<std::optional<engine::Vector3>(int32_t playerId)> ChipResultPlaceOf;
    std::function<std::optional<engine::Vector3>(int32_t playerId)> PlayerPlaceOf;

    // Round end and show-result: entry i is the change of server seat i.
    void ShowChipChanges(const std::vector<int64_t>& chipChanges);
    // One flight of chips between two seated players.
    void ResultChip(int32_t fromPlayerId, int32_t toPlayerId, int64_t chip);

    // What the template sets.
    void SetBaseChangeChipItem(std::string path) { _baseChangeChipItem = std::move(path); }

private:
    std::string _baseChangeChipItem = CHANGE_CHIP_TEMPLATE;
};

}  // namespace krvo
