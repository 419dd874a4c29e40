// The dice table's result strips: the round's three dice with a mark on each die whose face
// the player won and the multiplier ("2x") when it is 2 or more; and the history strip, the
// last round's dice. Main thread only; the object owns them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_BetItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BauCua_BetResultBox : public engine::Component {
public:
    struct Die {
        BauCua_BetItem* item = nullptr;
        engine::SceneObject* winObject = nullptr;
        engine::Text* text = nullptr;
    };

    // wins: per face, the multiplier won (empty: nothing won).
    void SetData(const std::vector<int32_t>& betResults, const std::vector<int32_t>& wins);

    // What the scene sets.
    void SetDice(const std::array<Die, DICE_COUNT>& dice);

private:
    std::array<engine::Ref<BauCua_BetItem>, DICE_COUNT> _betItems;
    std::array<engine::Ref<engine::SceneObject>, DICE_COUNT> _winObjects;
    std::array<engine::Ref<engine::Text>, DICE_COUNT> _texts;
};

class BauCua_HistoryBetResultBox : public engine::Component {
public:
    // Shows each die with its face.
    void SetData(const std::vector<int32_t>& betResults);
    // Hides the dice (before any result).
    void Clear();

    // What the scene sets.
    void SetDice(const std::array<BauCua_BetItem*, DICE_COUNT>& dice);

private:
    std::array<engine::Ref<BauCua_BetItem>, DICE_COUNT> _betItems;
};

}  // namespace krvo
