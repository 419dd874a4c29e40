// One seat of the offline dealer: its cards and a standing analysis of them (rank groups,
// pairs, triples, Fours, straight windows of every length, the lowest comb windows) that the
// round, the scoring and the bot read. Kept up to date as cards are played. Main thread only.
// The game owns its hands; returned references stay valid until the hand next changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/HandType.h"

namespace krvo::server {

class Hand {
public:
    static constexpr int32_t MIN_STRAIGHT = 3;
    static constexpr int32_t MAX_STRAIGHT = 13;

    Hand(int32_t playerId, bool isNPC);

    [[nodiscard]] int32_t PlayerId() const { return _playerId; }
    // Seats 1 to 3 are bots; seat 0 is the human.
    [[nodiscard]] bool IsNPC() const { return _isNPC; }

    // Takes a new deal (in deal order) and analyses it.
    void AddHand(CardList hand);
    // Plays every card of the play out of the hand.
    void RemoveHandType(const HandType& handType);
    // Plays one card out of the hand and revises the analysis; a card not held changes nothing.
    void DeleteCardInHand(const Card& card);
    // Empties the analysis; the comb windows stay until the next AddHand replaces them.
    void ResetAll();

    [[nodiscard]] int32_t GetNumberCard() const { return static_cast<int32_t>(_handCards.size()); }
    // Ascending.
    [[nodiscard]] const CardList& GetHandCards() const { return _handCards; }
    // In deal order.
    [[nodiscard]] const CardList& GetOriginalHandCards() const { return _originalHandCards; }
    // The rank groups, ascending; each holds every held card of its rank, ascending suit.
    [[nodiscard]] const HandTypeList& GetCombinds() const { return _combinds; }
    [[nodiscard]] const HandTypeList& GetPairCards() const { return _pairs; }
    [[nodiscard]] const HandTypeList& GetTripleCards() const { return _triples; }
    [[nodiscard]] const HandTypeList& GetFourOfAKindCards() const { return _fourOfAKinds; }
    // The windows of that many groups, lowest first; null outside 3 to 13.
    [[nodiscard]] const std::vector<HandTypeList>* GetStraights(int32_t number) const;
    // The lowest window of 3, 4 or 5 groups of two cards or more found at the deal; null when
    // none or for another number. Not revised as cards are played.
    [[nodiscard]] const HandTypeList* GetCombStraight(int32_t number) const;

    [[nodiscard]] bool HasThreeSpade() const;
    [[nodiscard]] bool InPair(const Card& card) const;
    // The card's group belongs to some window of three groups.
    [[nodiscard]] bool InStraight(const Card& card) const;
    // The cards of the highest group when it is of Twos; none otherwise or for an empty hand.
    [[nodiscard]] std::optional<CardList> GetTwos() const;
    // A Single of the lowest card held; null for an empty hand.
    [[nodiscard]] std::shared_ptr<HandType> GetSingleCard() const;
    // A Single for each lone card that is in no pair and no window of three, ascending.
    [[nodiscard]] HandTypeList GetFreeCards() const;
    // Six pairs sharing no card, as a SixOfAPair; a Four counts as two pairs.
    [[nodiscard]] std::shared_ptr<HandType> GetSixNonDuplicatePair() const;
    // The lowest window of the longest length, as a Straight; null when there is no window.
    [[nodiscard]] std::shared_ptr<HandType> GetMaxSingleStraight() const;
    // The longest non-empty window list of 12 down to 3 groups, or null.
    [[nodiscard]] const std::vector<HandTypeList>* FindMaxComboStraight() const;
    // The longest non-empty window list of 6 down to 3 groups, or null.
    [[nodiscard]] const std::vector<HandTypeList>* FindMaxCombStraight() const;
    // The Four of Twos, or null (both).
    [[nodiscard]] std::shared_ptr<HandType> FindFourOfTwo() const;
    [[nodiscard]] std::shared_ptr<HandType> FindTwoFourOfAKind() const;
    // The first play of the list holding a card of that rank, or null.
    [[nodiscard]] static std::shared_ptr<HandType> FindHandTypeByCardRank(
        const HandTypeList& handTypes, CardRank rank);

    // "Hand: 2 Cards: [3S-4D-]".
    [[nodiscard]] std::string ToString() const;
    // Writes the whole analysis to the log.
    void PrintAllDebug() const;

private:
    void BuildCombinds();
    void BuildSets();
    void BuildStraights();
    [[nodiscard]] std::vector<HandTypeList>& Straights(int32_t number);
    // The analysis' plays and groups are made from spare objects of earlier deals where no
    // one else holds them any more.
    [[nodiscard]] std::shared_ptr<HandType> NewPlay(HandCardType type, CardSpan cards);
    void KeepSparePlays(HandTypeList& plays);
    // Windows dropped are kept empty for the next deal's windows, so a deal allocates none
    // once the hand has seen as many.
    [[nodiscard]] HandTypeList TakeSpareWindow();
    void KeepSpareWindows(std::vector<HandTypeList>& windows, std::size_t from);

    int32_t _playerId;
    bool _isNPC;
    CardList _originalHandCards;
    CardList _handCards;
    HandTypeList _combinds;
    HandTypeList _pairs;
    HandTypeList _triples;
    HandTypeList _fourOfAKinds;
    // Index n - MIN_STRAIGHT holds the windows of n groups. A window holds the very group
    // objects of _combinds, so a card played out of a group is seen by every window.
    std::array<std::vector<HandTypeList>, MAX_STRAIGHT - MIN_STRAIGHT + 1> _straights;
    std::vector<HandTypeList> _spareWindows;
    HandTypeList _sparePlays;
    std::optional<HandTypeList> _threeCombStraight;
    std::optional<HandTypeList> _fourCombStraight;
    std::optional<HandTypeList> _fiveCombStraight;
};

}  // namespace krvo::server
