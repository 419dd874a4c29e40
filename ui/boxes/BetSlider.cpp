/*
 * Turns a slider position into an index into the bet list. UpdateData stores the list, stretches
 * the slider to the last index and picks the middle; slider moves then reach OnValueChange, which
 * stores the bet, writes its label and raises SelectBetHandler.
 */
#include "ui/boxes/BetSlider.h"

#include <algorithm>
#include <cmath>

#include "foundation/ChipHelper.h"
#include "foundation/Error.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

void BetSlider::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Slider* slider = _slider.Get()) {
        _subscriptions.Add(slider->OnValueChanged.Subscribe([this](float v) { OnValueChange(v); }));
    }
}

void BetSlider::OnValueChange(float value) {
    UiSoundCall::PlayGameSound(static_cast<int32_t>(CHIP_SLIDE_SOUND), 0.0f, false);
    if (_bets.empty()) {
        return;
    }
    const auto last = static_cast<float>(_bets.size() - 1);
    // NaN is handled first because clamp would let it through, and converting it to an index is
    // undefined.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, last);
    // The fraction is dropped: four bets give a maximum of 3 and a half of 1.5, so index 1 is
    // chosen.
    _betSelected = _bets[static_cast<size_t>(value)];
    if (engine::Text* text = _betText.Get()) {
        text->SetText(ChipHelper::FormatChip(_betSelected) + " Chip");
    }
    SelectBetHandler.Raise(_betSelected);
}

void BetSlider::UpdateData(std::vector<int64_t> bets) {
    if (bets.empty()) {
        throw Error("BetSlider: a table variant without bets");
    }
    // Stored before the slider is touched, as a slider change can run OnValueChange, which reads
    // this list.
    _bets = std::move(bets);
    const auto maximum = static_cast<float>(_bets.size() - 1);
    const float half = maximum / 2;
    if (engine::Slider* slider = _slider.Get()) {
        slider->SetRange(slider->MinValue(), maximum);
        slider->SetValue(half);
    }
    // Called directly so that a bet is chosen even with no slider or before OnAddEvent has
    // subscribed.
    OnValueChange(half);
    if (engine::Text* text = _minBetText.Get()) {
        text->SetText(ChipHelper::FormatChip(_bets.front()));
    }
    if (engine::Text* text = _maxBetText.Get()) {
        text->SetText(ChipHelper::FormatChip(_bets.back()));
    }
}

}  // namespace krvo
