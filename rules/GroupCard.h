// Lists every candidate play of one kind that a set of cards (a player's hand) can make, in
// a fixed order that the suggestion and the best-groups sort rely on: the first candidate of
// a list is the lowest, the last the strongest. Candidates can be steered towards a required
// card. Built once per hand; main thread. Returned lists are new values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace krvo {

class GroupCard {
public:
    // A candidate is a list of cards; within it the top rank's card or pair always comes last.
    using CandidateList = std::vector<CardList>;
    // Consecutive ranks, ascending.
    using RankRun = std::vector<CardRank>;
    struct RankGroup {
        CardRank Rank;
        CardList Cards;  // ascending suit
    };
    // Ascending rank.
    using RankMap = std::vector<RankGroup>;

    // The deck cards of the names (stops at the first unknown name).
    explicit GroupCard(std::span<const std::string> stringCards);
    // Sorts the caller's list in place (the caller sees it reordered) and groups it. The
    // grouping keeps its own copy and holds each card once, however often it was listed.
    explicit GroupCard(CardList& cards);

    // The grouped cards, ascending.
    [[nodiscard]] const CardList& Cards() const { return _cards; }
    [[nodiscard]] const RankMap& ComboDics() const { return _comboDics; }

    // Each card alone, ascending.
    [[nodiscard]] CandidateList GetSingles() const;
    // Per rank, ascending: every two positions of the group in the order (1,2), (1,3), (1,4),
    // (2,3), (2,4), (3,4) as far as the group has cards.
    [[nodiscard]] CandidateList GetPairs() const;
    // A group of 3 itself; a group of 4 as (1,2,3), (1,2,4), (1,3,4), (2,3,4).
    [[nodiscard]] CandidateList GetTriples() const;
    [[nodiscard]] CandidateList GetFourKinds() const;
    // Straights of exactly number cards, every window of number consecutive ranks in
    // ascending order. require may be null.
    [[nodiscard]] CandidateList GetStraights(int32_t number, const Card* require) const;
    // Straights of three or more cards: the longest run from each starting rank, shorter runs
    // first (GetRankStraights()).
    [[nodiscard]] CandidateList GetStraights(const Card* require) const;
    // Comb straights of three or more pairs, and of four or more.
    [[nodiscard]] CandidateList GetCombStraights(const Card* requireCard) const;
    [[nodiscard]] CandidateList GetFourCombStraights(const Card* requireCard) const;

    // Every run of exactly number consecutive ranks, by ascending start.
    [[nodiscard]] std::vector<RankRun> GetRankStraights(int32_t number) const;
    // The longest run of at least 3 from each starting rank, sorted by CompairGroupSortCard.
    [[nodiscard]] std::vector<RankRun> GetRankStraights() const;
    // The same over the ranks that hold at least two cards.
    [[nodiscard]] std::vector<RankRun> GetRankCombStraights() const;
    // GetRankCombStraights() without the runs of exactly 3 ranks.
    [[nodiscard]] std::vector<RankRun> GetRankFourCombStraights() const;
    // From ranks[index] (ascending list): the consecutive ranks that follow, at most number in
    // all, never a Two; empty when it starts at a Two or index is out of range.
    [[nodiscard]] static RankRun FindStraightRanks(const RankRun& ranks, std::size_t index,
                                                   int32_t number);

    // One candidate per card of the top rank: one card of every lower rank (the required card
    // where its rank holds it, else the lowest), then that top card.
    [[nodiscard]] CandidateList BuildStraightFormRank(const RankRun& cardRanks,
                                                      const Card* requireCard) const;
    // One candidate per pair of the top rank, in the order (1,2), (2,3), (1,3), (3,4), (2,4),
    // (1,4): two cards of every lower rank (GetCardsFromRequire), then that pair.
    [[nodiscard]] CandidateList BuildCombStraightFormRank(const RankRun& cardRanks,
                                                          const Card* requireCard) const;
    // numerCard cards of one rank group: its first ones, or, when it holds the required card,
    // that card, then its neighbours below (nearest first), then those above.
    [[nodiscard]] static CardList GetCardsFromRequire(const CardList& sourceCards,
                                                      const Card* requireCard, int32_t numerCard);
    // The longer run is greater; equal lengths compare their top ranks; 1, -1 or 0.
    [[nodiscard]] static int CompairGroupSortCard(const RankRun& a, const RankRun& b);
    // The cards grouped by rank, ranks ascending, each group in the order met.
    [[nodiscard]] static RankMap GroupCards(const CardList& cards);

private:
    void Build();
    [[nodiscard]] const CardList* GroupOf(CardRank rank) const;
    [[nodiscard]] std::vector<RankRun> LongestRuns(const RankRun& ranks) const;

    CardList _cards;
    RankMap _comboDics;
};

}  // namespace krvo
