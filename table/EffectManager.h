// The table's timed effects over the seats: the hand-type banner where a four of a kind or a
// pair run lands, and the result effect over each seat at round end (one slot per server seat,
// cleared 5 s after round end, and at once at round start and game end). The scene hands it
// the game events as plain values. Main thread only; the manager owns the effects it places.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "rules/HandType.h"

namespace krvo {

class EffectManager : public BaseView {
public:
    static constexpr const char* HAND_TYPE_TEMPLATE = "Table/HandTypeCardEffect";
    static constexpr float RESULT_LIFE_TIME = 5.0f;
    static constexpr float RESULT_RAISE = 0.6f;

    [[nodiscard]] static EffectManager* Instance();

    // The effect's resource for a result (None 0 .. Lose_WhiteWin 8), or empty for none.
    [[nodiscard]] static std::string ResultResource(int32_t resultType);

    void ShowHandTypeCardEffect(HandCardType kind, int32_t numberCards, engine::Vector3 world);
    // An effect already shown for that seat is removed first, also when the result has none.
    void ShowResultTypeEffect(int32_t playerId, int32_t resultType, engine::Vector3 world);

    void RoundStart() { DestroyResults(); }
    void RoundEnd();
    void GameEnd() { DestroyResults(); }

    [[nodiscard]] engine::SceneObject* ResultEffect(int32_t playerId) const;

    // What the template sets.
    void SetBaseHandTypeCardEffect(std::string path) { _baseHandTypeCardEffect = std::move(path); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void DestroyResults();

    std::string _baseHandTypeCardEffect = HAND_TYPE_TEMPLATE;
    std::array<engine::Ref<engine::SceneObject>, 4> _resultEffects;
};

}  // namespace krvo
