// The bet picker of a table variant: a slider over its bets, lowest first, with the chosen bet
// and the two ends shown as chip amounts. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseView.h"
#include "foundation/KRVL_GameSoundId.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BetSlider : public BaseView {
public:
    static constexpr KRVL_GameSoundId CHIP_SLIDE_SOUND = KRVL_GameSoundId::ChipSlide;

    engine::Event<int64_t> SelectBetHandler;

    // Starts on the middle bet (the lower one of two middles). Throws Error for no bets.
    void UpdateData(std::vector<int64_t> bets);
    [[nodiscard]] int64_t BetSelected() const { return _betSelected; }

    // What the template sets.
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    void SetTexts(engine::Text* bet, engine::Text* minBet, engine::Text* maxBet) {
        _betText = bet;
        _minBetText = minBet;
        _maxBetText = maxBet;
    }

protected:
    void OnAddEvent() override;

private:
    void OnValueChange(float value);

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _betText;
    engine::Ref<engine::Text> _minBetText;
    engine::Ref<engine::Text> _maxBetText;
    std::vector<int64_t> _bets;
    int64_t _betSelected = 0;
};

}  // namespace krvo
