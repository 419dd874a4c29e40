// One play (a kind and its cards, ascending) or one group of the offline hand analysis.
// A plain value; plays and groups that several lists must see as one object are shared as
// std::shared_ptr<HandType> (HandTypeList). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"

namespace krvo {

// Also the value of the key "th" in game messages.
enum class HandCardType : int32_t {
    None = 0,  // no play: a new trick, or an invalid selection
    Single = 1,
    Pair = 2,
    Triple = 3,
    FourOfAKind = 4,   // a bomb
    Straight = 5,      // three or more consecutive ranks, one card each, no Two
    CombStraight = 6,  // three or more pairs of consecutive ranks, no Two
    SixOfAPair = 7,    // six pairs in one hand: an offline instant win, never played
    Combine = 8,       // all cards of one rank in the offline hand analysis, never played
};

// "Single", "Pair", ...; "Unknown" for a value outside the enumeration.
[[nodiscard]] std::string_view NameOfHandCardType(HandCardType type);

class HandType {
public:
    explicit HandType(HandCardType type = HandCardType::None);
    // Takes over the given list as the play's own (move it in to avoid a copy).
    HandType(HandCardType type, CardList listCards);
    // The deck cards of the names (CardStorage::GetCards: stops at the first unknown name).
    HandType(HandCardType type, std::span<const std::string> cards);

    [[nodiscard]] HandCardType Type() const { return _type; }
    [[nodiscard]] std::size_t NumberCard() const { return _listCards.size(); }

    // Empties the cards and sets the kind to None.
    void ClearAll();
    void AddCard(const Card& card);
    void AddCards(CardSpan cards);
    void AddType(HandCardType type) { _type = type; }
    // Removes that card object (its first occurrence).
    void RemoveCard(const Card& card);

    [[nodiscard]] CardList& GetListCards() { return _listCards; }
    [[nodiscard]] const CardList& GetListCards() const { return _listCards; }
    // A new list of the cards' names in list order.
    [[nodiscard]] std::vector<std::string> GetCards() const;

    // That very card object is held.
    [[nodiscard]] bool ContainsCard(const Card& card) const;
    [[nodiscard]] bool ContainsCard(CardRank rank, CardSuit suit) const;
    [[nodiscard]] bool ContainsCard(CardRank rank) const;

    // By position, null out of range. The last card is the play's top card.
    [[nodiscard]] const Card* GetCard(std::size_t index) const;
    [[nodiscard]] const Card* GetFirstCard() const;
    [[nodiscard]] const Card* GetLastCard() const;
    // The held card of that rank and suit, or null.
    [[nodiscard]] const Card* GetCard(CardRank rank, CardSuit suit) const;

    [[nodiscard]] bool IsThreeCombStraight() const;
    [[nodiscard]] bool IsFourCombStraight() const;

    // The cards, in their stored order, form a legal play of Type(). None, SixOfAPair and
    // Combine are never legal plays, nor is any list that holds one card twice.
    [[nodiscard]] bool CheckHand() const;

    // Log text only: "Type: Pair Cards: [3S-3C-]".
    [[nodiscard]] std::string ToString() const;

private:
    HandCardType _type;
    CardList _listCards;
};

// Plays or analysis groups shared by identity. A straight window is such a list of Combine
// groups of consecutive ranks, each holding all cards of its rank, ascending.
using HandTypeList = std::vector<std::shared_ptr<HandType>>;

}  // namespace krvo
