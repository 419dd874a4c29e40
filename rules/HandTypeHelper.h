// Static comparisons and searches over plays and over straight windows (lists of Combine
// groups of consecutive ranks). Shared by the client check, the suggestion and the offline
// dealer. Stateless; main thread. Returned plays are new objects unless documented as found.
#pragma once

#include <memory>

#include "rules/Card.h"
#include "rules/HandType.h"

namespace krvo {

class HandTypeHelper {
public:
    HandTypeHelper() = delete;

    // 0 when the kinds differ; 1 when both are combs and a has more cards; otherwise
    // CardHelper::CompairCard of the top cards (1, -1 or 0). A play without cards is never
    // compared: 0.
    [[nodiscard]] static int CompairHandType(const HandType& a, const HandType& b);

    // The first play of hands that beats hand (CompairHandType 1), the object itself; null
    // when none.
    [[nodiscard]] static std::shared_ptr<HandType> FindHandBetter(const HandTypeList& hands,
                                                                  const HandType& hand);
    // For each window in order, for each card c of its highest group that is stronger than
    // the top card of hand: a new Straight of c and the lowest card of every other group.
    // Lowest window first, within a window by ascending top card.
    [[nodiscard]] static HandTypeList FindHandStraightBetter(
        const std::vector<HandTypeList>& straights, const HandType& hand);

    [[nodiscard]] static bool HasTwo(const HandType& h);
    // The play holds the deck's Three of Spades object.
    [[nodiscard]] static bool HasThreeSpade(const HandType& h);

    [[nodiscard]] static bool HasCardInHand(const HandTypeList& hands, const Card& card);
    [[nodiscard]] static bool HasCardInHand(const HandTypeList& hands, CardRank rank,
                                            CardSuit suit);
    // The first play holding a card of that rank and suit (or of that rank), or null.
    [[nodiscard]] static std::shared_ptr<HandType> FindHandByCard(const HandTypeList& hands,
                                                                  CardRank rank, CardSuit suit);
    [[nodiscard]] static std::shared_ptr<HandType> FindHandByCard(const HandTypeList& hands,
                                                                  CardRank rank);

    // Every group of the window holds more than one card; an empty window passes.
    [[nodiscard]] static bool IsComb(const HandTypeList& comboStraight);
    // A CombStraight of a window: the two lowest cards of every group but the last, then the
    // last group's highest card followed by its second-highest. A window group with too few
    // cards contributes what it has (the result then fails CheckHand).
    [[nodiscard]] static HandType GetCombStraightHandTypeByComboStraight(
        const HandTypeList& subcombTraight);
    // A Straight of a window: the lowest card of every group but the last, then the last
    // group's highest card. Empty groups contribute nothing.
    [[nodiscard]] static HandType GetStraightByComboStraight(const HandTypeList& subTraight);
};

}  // namespace krvo
