// The dealer's bot, offline and at the local server's tables: chooses the play of a bot seat
// from its own hand analysis and the game's public state (the opening play and the card it must
// hold, a new trick, the last play taken). Every choice
// is a legal play that the dealer's beat rule accepts. Stateless; main thread. A returned play
// may be one of the hand's own lists' objects; the game only reads it.
#pragma once

#include <memory>

#include "rules/HandType.h"
#include "rules/server/Hand.h"

namespace krvo::server {

class ThirteenCardGame;

class ThirteenCardAI {
public:
    ThirteenCardAI() = delete;

    // The play to make, or null to pass.
    [[nodiscard]] static std::shared_ptr<HandType> NextStep(const Hand& hand,
                                                            const ThirteenCardGame& game);
    // Always null.
    [[nodiscard]] static std::shared_ptr<HandType> GetAvailableCards(const Hand& hand,
                                                                     const ThirteenCardGame& game);
};

}  // namespace krvo::server
