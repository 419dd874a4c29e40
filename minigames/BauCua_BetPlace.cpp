/*
 * Draws the place's face once at init and passes button taps on with its bet type, so SetParts
 * must run before OnInit.
 */
#include "minigames/BauCua_BetPlace.h"

namespace krvo {

void BauCua_BetPlace::OnInit() {
    BaseComponent::OnInit();
    if (BauCua_BetItem* picture = _betTypeImage.Get()) {
        picture->SetData(static_cast<int32_t>(_betType));
    }
}

void BauCua_BetPlace::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* button = _betButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] {
            // Calling an empty std::function throws, so a tap with no handler set is dropped.
            if (OnBetHandler) {
                OnBetHandler(_betType);
            }
        }));
    }
}

}  // namespace krvo
