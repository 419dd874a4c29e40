// One playing card of the thirteen-card game, and the rank and suit codes that order cards.
// Cards are immutable. The deck (CardStorage) owns the 52 cards of the game; everything else
// holds `const Card*` into it, so two references to one card are the same object.
// Any thread may read a card; the rules themselves run on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace krvo {

// The value order is the strength order: Three lowest, Two highest.
enum class CardRank : int32_t {
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
    Ace = 14,
    Two = 15,
};

// Heart is the highest suit. Spade and Club are black, Diamond and Heart red.
enum class CardSuit : int32_t {
    Spade = 1,
    Club = 2,
    Diamond = 3,
    Heart = 4,
};

class Card {
public:
    // The name is the rank character followed by the suit character ("3S", "1H" for the Ten
    // of Hearts); a rank or suit out of range contributes nothing to it.
    Card(CardRank rank, CardSuit suit);

    // Identity matters: a copy would be a second object for the same card.
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    [[nodiscard]] CardRank Rank() const { return _rank; }
    [[nodiscard]] CardSuit Suit() const { return _suit; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] std::string ToString() const { return _name; }

private:
    CardRank _rank;
    CardSuit _suit;
    std::string _name;
};

// A list of cards of the deck. Lists never own their cards.
using CardList = std::vector<const Card*>;
// A read-only view of cards: a CardList, or a fixed-capacity buffer on the stack.
using CardSpan = std::span<const Card* const>;

}  // namespace krvo
