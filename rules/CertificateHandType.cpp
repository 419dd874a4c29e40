#include "rules/CertificateHandType.h"

#include <algorithm>
#include <utility>

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"

namespace krvo {

namespace {

bool Ascending(const Card* a, const Card* b) {
    return CardHelper::CompairCard(*a, *b) < 0;
}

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

void CertificateHandType::SetCheckHandType(std::span<const std::string> cards) {
    _isOke = CheckCards(cards);
    if (_isOke) {
        _cards = _currentHandType.GetCards();
        _currentHandCardType = _currentHandType.Type();
    }
}

bool CertificateHandType::CheckCards(std::span<const std::string> cards) {
    CardList sorted = CardStorage::Instance().GetCards(cards);
    // Sending only the cards before an unknown name, or one card twice, would send something
    // other than what the player selected.
    if (sorted.size() != cards.size()) {
        return false;
    }
    std::sort(sorted.begin(), sorted.end(), Ascending);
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

HandCardType CertificateHandType::GetHandCardType(const CardList& cards) {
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

bool CertificateHandType::Beats(const HandType& selection) const {
    const HandType& last = _lastHandType;
    const HandCardType type = selection.Type();
    const bool higher = HandTypeHelper::CompairHandType(selection, last) == 1;
    const bool lastHasTwo = HandTypeHelper::HasTwo(last);
    const bool four = type == HandCardType::FourOfAKind;
    const bool comb = type == HandCardType::CombStraight;

    switch (last.Type()) {
        case HandCardType::Single:
            return (type == HandCardType::Single && higher) ||
                   (lastHasTwo && (four || (comb && selection.NumberCard() >= 6)));
        case HandCardType::Pair:
            return (type == HandCardType::Pair && higher) ||
                   (lastHasTwo && (four || IsComb(selection, 8)));
        case HandCardType::Triple:
            return (type == HandCardType::Triple && higher) || (lastHasTwo && IsComb(selection, 8));
        case HandCardType::FourOfAKind:
            return (four && higher) || IsComb(selection, 8);
        case HandCardType::Straight:
            return type == HandCardType::Straight && selection.NumberCard() == last.NumberCard() &&
                   higher;
        case HandCardType::CombStraight:
            if (last.NumberCard() == 6) {
                return (comb && higher) || four;
            }
            if (last.NumberCard() == 8) {
                return IsComb(selection, 8) && higher;
            }
            return false;
        case HandCardType::None:
        case HandCardType::SixOfAPair:
        case HandCardType::Combine:
            return false;
    }
    return false;
}

}  // namespace krvo
