// Plays the player's seat at the card table through the scene's own widgets, as a finger
// would: on the own turn it picks the play the suggestion gives (the required or lowest card on
// a lead, else the first beating play), taps those cards in the hand, then take; with nothing to
// play it taps pass. Each tap is logged. Plain object owned by its caller; main thread only.
#pragma once

#include <string>
#include <vector>

#include "shell/UiDriver.h"

namespace krvo {

class CardManager;
class GameManager;

class HeadlessTablePlayer {
public:
    // Taps in one turn before it gives up on a selection and passes or drops it.
    static constexpr int MAX_TURN_TAPS = 20;

    // One look at the table; true when it tapped something.
    bool Look();
    // Taps the exit button of the scene; false when there is none to tap.
    bool TapExit();
    [[nodiscard]] const UiDriver& Driver() const { return _driver; }
    // Card taps, in order.
    [[nodiscard]] const std::vector<std::string>& CardTaps() const { return _cardTaps; }

private:
    [[nodiscard]] static std::vector<std::string> Choose(const CardManager& cards,
                                                         const GameManager& game);
    bool TapCard(const CardManager& cards, const std::string& name);
    bool TapButton(const char* name);

    UiDriver _driver;
    std::vector<std::string> _cardTaps;
    int _turnTaps = 0;
};

}  // namespace krvo
