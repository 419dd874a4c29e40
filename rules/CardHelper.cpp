/*
 * Implements the card helpers on two foundations: the numeric rank and suit codes, which give
 * order and adjacency, and the address of a card, which gives identity. Comparisons of whole lists
 * reduce to their last cards, and the membership tests reduce to the FindCard overloads. The shape
 * tests walk neighbouring cards once, so they rely on the caller having sorted the list. Nothing
 * is kept between calls; shuffling reorders the caller's own list, and the debug text also goes to
 * the log.
 */
#include "rules/CardHelper.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace krvo {

namespace {

// CardStorage builds its deck by walking this order and finds a card by its position in it, so a
// change here must be matched in its rank character table. Three is at index 2, so 3S sits at 2 *
// 4 + 0 = 8.
constexpr std::array<CardRank, 13> RANKS = {
    CardRank::Ace,  CardRank::Two,   CardRank::Three, CardRank::Four, CardRank::Five,
    CardRank::Six,  CardRank::Seven, CardRank::Eight, CardRank::Nine, CardRank::Ten,
    CardRank::Jack, CardRank::Queen, CardRank::King,
};

// The inner order of the deck, tied in the same way to CardStorage's suit character table.
constexpr std::array<CardSuit, 4> SUITS = {
    CardSuit::Spade,
    CardSuit::Club,
    CardSuit::Diamond,
    CardSuit::Heart,
};

// Shared ending of both ShowCardDebug overloads: names arrives already joined, and the logged line
// is also the return value.
std::string DebugText(const char* name, const std::string& names) {
    std::string text = name != nullptr ? std::string(name) : std::string("Card");
    text += " [";
    text += names;
    text += "].";
    engine::Log::Info(text);
    return text;
}

}  // namespace

const std::array<CardRank, 13>& CardHelper::Ranks() {
    return RANKS;
}

const std::array<CardSuit, 4>& CardHelper::Suits() {
    return SUITS;
}

// One character for each rank, Ten included, keeps every card name at two characters, the only
// length CardStorage::GetCard accepts. The characters must also stay distinct, since that lookup
// turns them back into ranks.
std::string_view CardHelper::NameOfCardRank(CardRank cardRank) {
    switch (cardRank) {
        case CardRank::Three:
            return "3";
        case CardRank::Four:
            return "4";
        case CardRank::Five:
            return "5";
        case CardRank::Six:
            return "6";
        case CardRank::Seven:
            return "7";
        case CardRank::Eight:
            return "8";
        case CardRank::Nine:
            return "9";
        case CardRank::Ten:
            return "1";
        case CardRank::Jack:
            return "J";
        case CardRank::Queen:
            return "Q";
        case CardRank::King:
            return "K";
        case CardRank::Ace:
            return "A";
        case CardRank::Two:
            return "2";
    }
    // Reached only by a value cast from a number outside the enumerators.
    return "";
}

std::string_view CardHelper::NameOfCardSuit(CardSuit suit) {
    switch (suit) {
        case CardSuit::Spade:
            return "S";
        case CardSuit::Club:
            return "C";
        case CardSuit::Diamond:
            return "D";
        case CardSuit::Heart:
            return "H";
    }
    return "";
}

void CardHelper::Shuffle(std::vector<const Card*>& list) {
    Shuffle(list, [](std::size_t bound) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(bound)));
    });
}

// Each position is visited once, but an item can move several times because the draw covers the
// whole list. With [A, B, C] and draws 2, 2, 0 the list becomes [C, B, A], then [C, A, B], then
// [B, A, C]. An empty list skips the loop, so there is no draw and no remainder by zero.
void CardHelper::Shuffle(std::vector<const Card*>& list, const RandomIndex& random) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A misbehaving source must not index out of the list.
        const std::size_t j = random(count) % count;
        std::swap(list[i], list[j]);
    }
}

// Suit counts only between equal ranks: 2S beats AH because 15 is above 14, while 3H beats 3S on
// suit.
int CardHelper::CompairCard(const Card& a, const Card& b) {
    if (a.Rank() != b.Rank()) {
        return a.Rank() > b.Rank() ? 1 : -1;
    }
    if (a.Suit() != b.Suit()) {
        return a.Suit() > b.Suit() ? 1 : -1;
    }
    return 0;
}

// For equal cards both argument orders give -1, so a result of 1 means strictly stronger.
int CardHelper::Compair(const Card& cardA, const Card& cardB) {
    return CompairCard(cardA, cardB) == 1 ? 1 : -1;
}

// Looks at sizes and top cards only, not at whether the two lists are the same kind of play; the
// caller has to check that.
int CardHelper::Compair(const CardList& cards, const CardList& compairCards) {
    if (cards.empty() || compairCards.empty() || cards.size() != compairCards.size()) {
        return 0;
    }
    return Compair(*cards.back(), *compairCards.back());
}

bool CardHelper::EqualRankCard(const Card& a, const Card& b) {
    return a.Rank() == b.Rank();
}

// Works on the rank codes: Ace and Two are 14 and 15, a difference of 1, while Two and Three are
// 15 and 3, a difference of 12.
bool CardHelper::HasAdjacent(const Card& a, const Card& b) {
    const int32_t difference = static_cast<int32_t>(a.Rank()) - static_cast<int32_t>(b.Rank());
    return difference == 1 || difference == -1;
}

const Card* CardHelper::FindCard(const CardList& cards, std::string_view cardName) {
    for (const Card* card : cards) {
        if (card->Name() == cardName) {
            return card;
        }
    }
    return nullptr;
}

// Compares addresses, so a separate Card object with the same rank and suit is not found.
const Card* CardHelper::FindCard(const CardList& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), &card) != cards.end() ? &card : nullptr;
}

// In an ascending list the first match is also the lowest suit of that rank.
const Card* CardHelper::FindCard(const CardList& cards, CardRank cardRank) {
    for (const Card* card : cards) {
        if (card->Rank() == cardRank) {
            return card;
        }
    }
    return nullptr;
}

bool CardHelper::HasCard(const CardList& cards, CardRank cardRank) {
    return FindCard(cards, cardRank) != nullptr;
}

bool CardHelper::HasCard(const CardList& cards, const Card& card) {
    return FindCard(cards, card) != nullptr;
}

const Card* CardHelper::GetFirstCard(const CardList& cards) {
    return cards.empty() ? nullptr : cards.front();
}

const Card* CardHelper::GetLastCard(const CardList& cards) {
    return cards.empty() ? nullptr : cards.back();
}

// Repeats are not counted: a card listed twice in containCards is satisfied by a single entry in
// cards.
bool CardHelper::Contains(const CardList& cards, const CardList& containCards) {
    for (const Card* card : containCards) {
        if (!HasCard(cards, *card)) {
            return false;
        }
    }
    return true;
}

bool CardHelper::Contain(const Card& card, CardRank rank, CardSuit suit) {
    return card.Rank() == rank && card.Suit() == suit;
}

// The size test comes first because it makes both index reads valid.
bool CardHelper::IsPair(const CardList& cards) {
    return cards.size() == 2 && EqualRankCard(*cards[0], *cards[1]);
}

bool CardHelper::HasTwo(CardSpan cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [](const Card* card) { return card->Rank() == CardRank::Two; });
}

// front() is read only inside the loop, so an empty span never reaches it.
bool CardHelper::IsGroupCardRank(CardSpan cards) {
    for (const Card* card : cards) {
        if (card->Rank() != cards.front()->Rank()) {
            return false;
        }
    }
    return true;
}

// Starts at the second card so that a previous one exists. The explicit Two test is needed because
// the codes alone would accept K A 2 as 13, 14, 15; Q K A passes as 12, 13, 14. Equal or
// descending neighbours fail the plus-one test.
bool CardHelper::IsStraight(CardSpan cards) {
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (cards[i]->Rank() == CardRank::Two ||
            static_cast<int32_t>(cards[i]->Rank()) !=
                static_cast<int32_t>(cards[i - 1]->Rank()) + 1) {
            return false;
        }
    }
    return true;
}

bool CardHelper::IsCombStraight(CardSpan cards) {
    // An even count guarantees that cards[i + 1] below exists for every step of two.
    if (cards.size() < 6 || cards.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        const Card& low = *cards[i];
        const Card& high = *cards[i + 1];
        if (low.Rank() != high.Rank() || low.Rank() == CardRank::Two) {
            return false;
        }
        // cards[i - 1] is the second card of the previous pair, already known to share its rank
        // with the first. For 3S 3C 4S 4C 5S 5C, the step at i = 2 compares 4 with 3 + 1.
        if (i > 0 &&
            static_cast<int32_t>(low.Rank()) != static_cast<int32_t>(cards[i - 1]->Rank()) + 1) {
            return false;
        }
    }
    return true;
}

std::string CardHelper::PrintListCards(const CardList* cards) {
    return cards == nullptr ? std::string("NULL") : PrintListCards(*cards);
}

// The dash follows every name, the last one too, so an empty list gives "[]".
std::string CardHelper::PrintListCards(const CardList& cards) {
    std::string text = "[";
    for (const Card* card : cards) {
        text += card->Name();
        text += "-";
    }
    text += "]";
    return text;
}

std::string CardHelper::ShowCardDebug(const CardList* cards, const char* name) {
    if (cards == nullptr) {
        return DebugText(name, "null");
    }
    std::string names;
    for (std::size_t i = 0; i < cards->size(); ++i) {
        // The separator goes before every name but the first, which leaves no trailing comma.
        if (i > 0) {
            names += ",";
        }
        names += (*cards)[i]->Name();
    }
    return DebugText(name, names);
}

// Prints the strings as they are, without looking them up in the deck, so names that are no card
// show up in the log too.
std::string CardHelper::ShowCardDebug(const std::vector<std::string>* cardNames, const char* name) {
    if (cardNames == nullptr) {
        return DebugText(name, "null");
    }
    std::string names;
    for (std::size_t i = 0; i < cardNames->size(); ++i) {
        if (i > 0) {
            names += ",";
        }
        names += (*cardNames)[i];
    }
    return DebugText(name, names);
}

}  // namespace krvo
