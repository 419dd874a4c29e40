// The dice table's betting surface as the round messages show it: the bowl and the three dice
// on the plate, the six faces' stake boxes, the tokens that fly from a seat to a face with
// each bet (at most 51 kept per face), the payout flights, the result strip with its spoken
// result, and the history strip. Lives in "BauCuaInGame"; its token copies are its children
// or its faces'. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BaseComponent.h"
#include "minigames/BauCuaMessages.h"
#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_BetContainer.h"
#include "minigames/BauCua_BetEffectItem.h"
#include "minigames/BauCua_BetItem.h"
#include "minigames/BauCua_BetResultBox.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Animator.h"

namespace krvo {

class BauCua_BetController : public BaseComponent {
public:
    static constexpr int32_t MAX_TOKENS_PER_BET = 10;
    static constexpr size_t MAX_TOKENS_KEPT = 50;  // a face keeps one more than this
    static constexpr float BOWL_TIME = 0.5f;
    static constexpr float CHANGE_EFFECT_SECONDS = 3.0f;
    static constexpr float WON_TOKENS_FADE_AFTER = 2.0f;
    static constexpr float LATE_TOKEN_FADE_AFTER = 1.0f;
    static constexpr float VOICE_GAP = 1.0f;
    static constexpr const char* SHAKE_TRIGGER = "Shake";

    struct Parts {
        std::string chipToken, gemToken;                // token templates
        std::string chipChangeEffect, gemChangeEffect;  // win display templates
        engine::Transform* plate = nullptr;
        engine::Animator* plateAnimator = nullptr;
        std::array<BauCua_BetItem*, DICE_COUNT> dice{};
        std::array<BauCua_BetContainer*, FACE_COUNT> containers{};
        std::vector<engine::Transform*> seats;  // the screen seats, in screen order
        engine::Transform* bowl = nullptr;
        engine::Transform* closePlace = nullptr;
        engine::Transform* openPlace = nullptr;
        BauCua_BetResultBox* resultBox = nullptr;
        BauCua_HistoryBetResultBox* historyBox = nullptr;
    };
    // One clip of the spoken result and the game time it was played at.
    struct Spoken {
        std::string sound;
        double at = 0;
    };

    // How many tokens a bet flies: a tenth of a thousand chips or one per gem, at most 10.
    [[nodiscard]] static int32_t TokenCount(bool chipTable, int64_t bet);
    // The clips of the spoken result in order: for each die's face not yet spoken,
    // "baucua_<face>_<how many dice show it>".
    [[nodiscard]] static std::vector<std::string> VoiceOf(const std::vector<int32_t>& dice);

    [[nodiscard]] size_t TokensOn(int32_t face) const;
    [[nodiscard]] const std::vector<Spoken>& SpokenResult() const { return _spoken; }
    [[nodiscard]] bool IsBowlOpen() const { return _bowlOpen; }

    // What the scene sets.
    void SetParts(Parts parts);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void SetBets(const std::vector<int32_t>& dice);
    void OpenBowl();
    void CloseBowl();
    void MoveBowl(engine::Transform* place);
    void OnAction(const ActionMessage& message);
    void OnShowResult(const ShowResultMessage& message);
    void OnRoundEnd();
    void PayOut(const ShowResultMessage::HandResult& result);
    [[nodiscard]] engine::Transform* SeatOf(int32_t playerId) const;
    engine::Routine Voice(std::vector<std::string> clips);

    std::string _baseChipEffect, _baseGemEffect;
    std::string _baseChipChangeEffect, _baseGemChangeEffect;
    engine::Ref<engine::Transform> _betContain;
    engine::Ref<engine::Animator> _diskAnimator;
    std::vector<engine::Ref<engine::Transform>> _seats;
    engine::Ref<engine::Transform> _bowlTrans, _closeTrans, _openTrans;
    engine::Ref<BauCua_BetResultBox> _betResultBox;
    engine::Ref<BauCua_HistoryBetResultBox> _historyBetResultBox;
    std::array<engine::Ref<BauCua_BetItem>, DICE_COUNT> _betItems;
    std::array<engine::Ref<BauCua_BetContainer>, FACE_COUNT> _betContainers;
    std::array<std::vector<engine::Ref<BauCua_BetEffectItem>>, FACE_COUNT> _effects;
    std::string _type = "CHIP";
    bool _bowlOpen = false;
    std::vector<Spoken> _spoken;
    engine::RoutineHandle _voice;
};

}  // namespace krvo
