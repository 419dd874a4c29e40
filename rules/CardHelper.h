// Static helpers over cards and lists of cards: names, the one card order of the game
// (CompairCard), lookups, membership tests by identity, the play-shape tests and debug text.
// Stateless apart from two constant tables; any thread may call them. Lists passed in are
// read, never kept; returned pointers point into the deck.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"

namespace krvo {

class CardHelper {
public:
    CardHelper() = delete;

    // Draws an index uniformly from [0, bound); bound is at least 1.
    using RandomIndex = std::function<std::size_t(std::size_t bound)>;

    // Ace, Two, Three, Four, ..., King: the order in which the deck is built.
    [[nodiscard]] static const std::array<CardRank, 13>& Ranks();
    // Spade, Club, Diamond, Heart.
    [[nodiscard]] static const std::array<CardSuit, 4>& Suits();

    // "3".."9", "1" for Ten, "J", "Q", "K", "A", "2"; empty out of range.
    [[nodiscard]] static std::string_view NameOfCardRank(CardRank cardRank);
    // "S", "C", "D", "H"; empty out of range.
    [[nodiscard]] static std::string_view NameOfCardSuit(CardSuit suit);

    // For every index i, swaps item i with an item drawn from the whole list. This is the
    // game's own scheme, not the textbook uniform shuffle; keep it so deals stay comparable.
    // Draws from engine::Random.
    static void Shuffle(std::vector<const Card*>& list);
    // The same scheme with the draws from random.
    static void Shuffle(std::vector<const Card*>& list, const RandomIndex& random);

    // 1 when a is stronger (higher rank, or same rank and higher suit), -1 when weaker, 0 for
    // the same rank and suit. Ascending by this order runs from 3S to 2H.
    [[nodiscard]] static int CompairCard(const Card& a, const Card& b);
    // Like CompairCard but never 0: equal cards give -1.
    [[nodiscard]] static int Compair(const Card& cardA, const Card& cardB);
    // 0 unless both lists are non-empty and of one size; then Compair of their last cards.
    // Lists are expected ascending, so the last card is the top card.
    [[nodiscard]] static int Compair(const CardList& cards, const CardList& compairCards);

    [[nodiscard]] static bool EqualRankCard(const Card& a, const Card& b);
    // The ranks differ by exactly one (Ace and Two are adjacent; Two and Three are not).
    [[nodiscard]] static bool HasAdjacent(const Card& a, const Card& b);

    // First card with that name, or null.
    [[nodiscard]] static const Card* FindCard(const CardList& cards, std::string_view cardName);
    // The card itself when that very object is in the list, or null.
    [[nodiscard]] static const Card* FindCard(const CardList& cards, const Card& card);
    // First card of that rank, or null.
    [[nodiscard]] static const Card* FindCard(const CardList& cards, CardRank cardRank);
    [[nodiscard]] static bool HasCard(const CardList& cards, CardRank cardRank);
    [[nodiscard]] static bool HasCard(const CardList& cards, const Card& card);

    [[nodiscard]] static const Card* GetFirstCard(const CardList& cards);
    [[nodiscard]] static const Card* GetLastCard(const CardList& cards);

    // Every card of containCards is in cards (by identity); true when containCards is empty.
    [[nodiscard]] static bool Contains(const CardList& cards, const CardList& containCards);
    [[nodiscard]] static bool Contain(const Card& card, CardRank rank, CardSuit suit);
    // Exactly two cards of one rank.
    [[nodiscard]] static bool IsPair(const CardList& cards);
    [[nodiscard]] static bool HasTwo(CardSpan cards);

    // Null or without items.
    template <class List>
    [[nodiscard]] static bool IsEmpty(const List* list) {
        return list == nullptr || list->empty();
    }
    template <class List>
    [[nodiscard]] static bool IsEmpty(const List& list) {
        return list.empty();
    }

    // Shape tests of plays; each reads the list in its stored order (ascending for plays).
    // All cards of one rank; true for an empty list.
    [[nodiscard]] static bool IsGroupCardRank(CardSpan cards);
    // Each rank one above the previous and no Two after the first card; 0 or 1 card passes.
    [[nodiscard]] static bool IsStraight(CardSpan cards);
    // At least 6 cards, an even number, taken two by two: pairs of consecutive ranks, no Two.
    [[nodiscard]] static bool IsCombStraight(CardSpan cards);

    // Log text only. "[3S-4S-]" for 3S 4S, "NULL" for a null list.
    [[nodiscard]] static std::string PrintListCards(const CardList* cards);
    [[nodiscard]] static std::string PrintListCards(const CardList& cards);
    // Writes name + " [3S,4S]." (or "Card [3S,4S]." when name is null; a null list gives
    // name + " [null].") to the log as an info line, and returns it.
    static std::string ShowCardDebug(const CardList* cards, const char* name);
    static std::string ShowCardDebug(const std::vector<std::string>* cardNames, const char* name);
};

}  // namespace krvo
