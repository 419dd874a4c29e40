/*
 * Turns selected card names into a typed play and decides whether it may be sent. Names are
 * resolved to deck cards, sorted and checked for repeats, then classified by count and shape. A
 * play that must contain a given card is judged on that alone, a new turn accepts any recognised
 * play, and otherwise Beats compares it with the last play fixed at construction. SetCheckHandType
 * stores the result for the getters, while CheckCards by itself leaves those stored results alone
 * but still overwrites the working hand.
 */
#include "rules/CertificateHandType.h"

#include <algorithm>
#include <array>
#include <utility>

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"

namespace krvo {

namespace {

// CardHelper::CompairCard's order (rank, then suit), inline for the sort.
bool Ascending(const Card* a, const Card* b) {
    // Strict comparison: two equal cards give false in both directions, as std::sort requires.
    if (a->Rank() != b->Rank()) {
        return a->Rank() < b->Rank();
    }
    return a->Suit() < b->Suit();
}

constexpr std::size_t DECK_SIZE = 52;

// The count is exact: 8 means four consecutive pairs, and a run of five pairs does not match.
bool IsComb(const HandType& h, std::size_t count) {
    return h.Type() == HandCardType::CombStraight && h.NumberCard() == count;
}

}  // namespace

CertificateHandType::CertificateHandType(HandCardType lastHandCardType,
                                         std::span<const std::string> lastCards, bool isNewTurn,
                                         std::string smallestCard)
    : _currentHandType(HandCardType::None),
      _lastHandType(lastHandCardType, lastCards),
      _isNewTurn(isNewTurn),
      _smallestCard(std::move(smallestCard)) {}

// The names are copied out because CheckCards refills _currentHandType even for a play that then
// fails to beat the last one. _cards and _currentHandCardType change only on success.
void CertificateHandType::SetCheckHandType(std::span<const std::string> cards) {
    _isOke = CheckCards(cards);
    if (_isOke) {
        // Names are two characters: assigning into the kept strings allocates nothing.
        const CardList& typed = _currentHandType.GetListCards();
        _cards.resize(typed.size());
        for (std::size_t i = 0; i < typed.size(); ++i) {
            _cards[i].assign(typed[i]->Name());
        }
        _currentHandCardType = _currentHandType.Type();
    }
}

bool CertificateHandType::CheckCards(std::span<const std::string> cards) {
    // More names than the deck has cards always name one card twice. Asked on every change
    // of the selection, so the cards go into a buffer on the stack.
    // Left uninitialised: only the first count entries, all written, are read.
    std::array<const Card*, DECK_SIZE> buffer;
    // This bound must come before the loop, which writes one buffer entry per name without a check
    // of its own.
    if (cards.size() > buffer.size()) {
        return false;
    }
    const CardStorage& deck = CardStorage::Instance();
    std::size_t count = 0;
    for (const std::string& name : cards) {
        const Card* card = deck.GetCard(name);
        // Sending only the cards before an unknown name, or one card twice, would send
        // something other than what the player selected.
        if (card == nullptr) {
            return false;
        }
        buffer[count++] = card;
    }
    // The view covers only the filled part of the buffer, so the sort never reads an unwritten
    // pointer.
    const std::span<const Card*> sorted(buffer.data(), count);
    std::sort(sorted.begin(), sorted.end(), Ascending);
    // The deck has one object per card, so a repeated name yields equal pointers, and sorting has
    // put them side by side.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        return false;
    }

    const HandCardType type = GetHandCardType(sorted);
    if (type == HandCardType::None) {
        return false;
    }
    _currentHandType.ClearAll();
    _currentHandType.AddCards(sorted);
    _currentHandType.AddType(type);

    // Tested before the new-turn flag and the last play, so neither matters here. If 3S is
    // required, the pair 3S 3C passes and a lone 4S fails.
    if (!_smallestCard.empty()) {
        // The opening play of a game: holding that card is the only condition.
        const Card* smallest = CardStorage::Instance().GetCard(_smallestCard);
        return smallest != nullptr && _currentHandType.ContainsCard(*smallest);
    }
    if (_isNewTurn) {
        return true;
    }
    return Beats(_currentHandType);
}

// Needs ascending input, since the straight tests compare each card with the one before it. One
// rank and a straight exclude each other from two cards up, so the order of those tests does not
// change the result.
HandCardType CertificateHandType::GetHandCardType(CardSpan cards) {
    const std::size_t count = cards.size();
    const bool oneRank = CardHelper::IsGroupCardRank(cards);
    switch (count) {
        case 0:
            return HandCardType::None;
        case 1:
            return HandCardType::Single;
        case 2:
            return oneRank ? HandCardType::Pair : HandCardType::None;
        case 3:
            if (oneRank) {
                return HandCardType::Triple;
            }
            return CardHelper::IsStraight(cards) ? HandCardType::Straight : HandCardType::None;
        case 4:
            if (oneRank) {
                return HandCardType::FourOfAKind;
            }
            return CardHelper::IsStraight(cards) ? HandCardType::Straight : HandCardType::None;
        // Five cards or more: 3 4 5 6 7 is a Straight, and 3 3 4 4 5 5 is a CombStraight. Five
        // cards can only be a Straight, because pairs in a run start at six cards.
        default:
            if (CardHelper::IsStraight(cards)) {
                return HandCardType::Straight;
            }
            if (count > 5 && CardHelper::IsCombStraight(cards)) {
                return HandCardType::CombStraight;
            }
            return HandCardType::None;
    }
}

// The kind of the last play selects the rule. Either the same kind wins by being higher, or a four
// of a kind or a run of pairs wins across kinds, against singles, pairs and triples only when
// these hold a Two.
bool CertificateHandType::Beats(const HandType& selection) const {
    const HandType& last = _lastHandType;
    const HandCardType type = selection.Type();
    // Computed for every selection, but the branches below use it only together with a test that
    // the kinds match.
    const bool higher = HandTypeHelper::CompairHandType(selection, last) == 1;
    const bool lastHasTwo = HandTypeHelper::HasTwo(last);
    const bool four = type == HandCardType::FourOfAKind;
    const bool comb = type == HandCardType::CombStraight;

    switch (last.Type()) {
        case HandCardType::Single:
            // Against 2S, a higher Two, any four of a kind or any run of pairs wins; against AH,
            // only a Two does.
            return (type == HandCardType::Single && higher) ||
                   (lastHasTwo && (four || (comb && selection.NumberCard() >= 6)));
        case HandCardType::Pair:
            // A pair of Twos needs more than a single Two: a six-card run of pairs no longer
            // suffices, but exactly eight cards do.
            return (type == HandCardType::Pair && higher) ||
                   (lastHasTwo && (four || IsComb(selection, 8)));
        case HandCardType::Triple:
            // Four of a kind is not accepted here, even against three Twos.
            return (type == HandCardType::Triple && higher) || (lastHasTwo && IsComb(selection, 8));
        case HandCardType::FourOfAKind:
            // An eight-card run of pairs wins whatever its ranks, so the height test applies only
            // between two fours.
            return (four && higher) || IsComb(selection, 8);
        case HandCardType::Straight:
            // Lengths must be equal: a four-card straight cannot answer a three-card one, however
            // high it is.
            return type == HandCardType::Straight && selection.NumberCard() == last.NumberCard() &&
                   higher;
        case HandCardType::CombStraight:
            // Four of a kind beats six cards without a height test, but does not beat eight.
            // Against a longer run no selection is accepted.
            if (last.NumberCard() == 6) {
                return (comb && higher) || four;
            }
            if (last.NumberCard() == 8) {
                return IsComb(selection, 8) && higher;
            }
            return false;
        // With no last play to answer nothing passes here, so leading freely depends on _isNewTurn
        // having returned earlier.
        case HandCardType::None:
        case HandCardType::SixOfAPair:
        case HandCardType::Combine:
            return false;
    }
    return false;
}

}  // namespace krvo
