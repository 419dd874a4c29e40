// One face's stake box on the dice table and the point the bet tokens fly to: shows the
// player's stake on the face in chips or gems, hidden while there is none. Main thread only;
// the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class BauCua_BetContainer : public engine::Component {
public:
    // type: "CHIP" or "GEM".
    void SetData(const std::string& type, int64_t bet);
    // 0 or less hides both boxes.
    void UpdateBet(int64_t bet);
    [[nodiscard]] int64_t Bet() const { return _bet; }
    [[nodiscard]] engine::Transform* Container() const { return _container.Get(); }

    // What the scene sets.
    void SetParts(engine::Transform* container, ChipBox* chipBox, GemBox* gemBox) {
        _container = container;
        _chipBox = chipBox;
        _gemBox = gemBox;
    }

private:
    engine::Ref<engine::Transform> _container;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    std::string _type = "CHIP";
    int64_t _bet = 0;
};

}  // namespace krvo
