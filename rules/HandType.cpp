/*
 * Holds one play as a kind plus a list of card pointers, and tests whether the two fit together.
 * Construction and editing accept anything: kind and cards change independently, without sorting
 * or checking, so a play may be illegal until CheckHand() is asked. Lookups go by position, by
 * object or by rank and suit. List order matters, since the last card counts as the top one. The
 * cards are not owned and must outlive the play.
 */
#include "rules/HandType.h"

#include <algorithm>
#include <utility>

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"

namespace krvo {

std::string_view NameOfHandCardType(HandCardType type) {
    // With no default label, a compiler can warn when a new kind is not handled here. A number
    // cast to the enum that matches no kind falls through to "Unknown".
    switch (type) {
        case HandCardType::None:
            return "None";
        case HandCardType::Single:
            return "Single";
        case HandCardType::Pair:
            return "Pair";
        case HandCardType::Triple:
            return "Triple";
        case HandCardType::FourOfAKind:
            return "FourOfAKind";
        case HandCardType::Straight:
            return "Straight";
        case HandCardType::CombStraight:
            return "CombStraight";
        case HandCardType::SixOfAPair:
            return "SixOfAPair";
        case HandCardType::Combine:
            return "Combine";
    }
    return "Unknown";
}

HandType::HandType(HandCardType type) : _type(type) {}

HandType::HandType(HandCardType type, CardList listCards)
    : _type(type), _listCards(std::move(listCards)) {}

HandType::HandType(HandCardType type, std::span<const std::string> cards)
    : _type(type), _listCards(CardStorage::Instance().GetCards(cards)) {}

void HandType::ClearAll() {
    _listCards.clear();
    _type = HandCardType::None;
}

void HandType::AddCard(const Card& card) {
    _listCards.push_back(&card);
}

void HandType::AddCards(CardSpan cards) {
    // The cards go on the end in the given order. The span must not view this play's own list,
    // because std::vector does not allow inserting a range of itself.
    _listCards.insert(_listCards.end(), cards.begin(), cards.end());
}

void HandType::RemoveCard(const Card& card) {
    // Matching is by address, so a different object with the same rank and suit stays. A card that
    // is not held changes nothing.
    const auto found = std::find(_listCards.begin(), _listCards.end(), &card);
    if (found != _listCards.end()) {
        _listCards.erase(found);
    }
}

std::vector<std::string> HandType::GetCards() const {
    std::vector<std::string> names;
    names.reserve(_listCards.size());
    for (const Card* card : _listCards) {
        names.push_back(card->Name());
    }
    return names;
}

bool HandType::ContainsCard(const Card& card) const {
    return CardHelper::HasCard(_listCards, card);
}

bool HandType::ContainsCard(CardRank rank, CardSuit suit) const {
    return GetCard(rank, suit) != nullptr;
}

bool HandType::ContainsCard(CardRank rank) const {
    return CardHelper::HasCard(_listCards, rank);
}

const Card* HandType::GetCard(std::size_t index) const {
    return index < _listCards.size() ? _listCards[index] : nullptr;
}

const Card* HandType::GetFirstCard() const {
    return CardHelper::GetFirstCard(_listCards);
}

const Card* HandType::GetLastCard() const {
    return CardHelper::GetLastCard(_listCards);
}

const Card* HandType::GetCard(CardRank rank, CardSuit suit) const {
    for (const Card* card : _listCards) {
        if (CardHelper::Contain(*card, rank, suit)) {
            return card;
        }
    }
    return nullptr;
}

// Three pairs make six cards. Only kind and count are looked at, not whether the ranks really form
// a comb.
bool HandType::IsThreeCombStraight() const {
    return _type == HandCardType::CombStraight && _listCards.size() == 6;
}

bool HandType::IsFourCombStraight() const {
    return _type == HandCardType::CombStraight && _listCards.size() == 8;
}

bool HandType::CheckHand() const {
    // One card held twice (a repeated name) would pass the shape tests as a pair or a run.
    for (std::size_t i = 0; i < _listCards.size(); ++i) {
        for (std::size_t j = i + 1; j < _listCards.size(); ++j) {
            if (CardHelper::CompairCard(*_listCards[i], *_listCards[j]) == 0) {
                return false;
            }
        }
    }
    const std::size_t count = _listCards.size();
    switch (_type) {
        case HandCardType::Single:
            return count == 1;
        case HandCardType::Pair:
            return count == 2 && CardHelper::IsGroupCardRank(_listCards);
        case HandCardType::Triple:
            return count == 3 && CardHelper::IsGroupCardRank(_listCards);
        case HandCardType::FourOfAKind:
            return count == 4 && CardHelper::IsGroupCardRank(_listCards);
        case HandCardType::Straight:
            return count > 2 && CardHelper::IsStraight(_listCards);
        case HandCardType::CombStraight:
            // The counts that pass are 6, 8, 10 and so on; an odd count is turned away before the
            // comb test.
            return count >= 6 && count % 2 == 0 && CardHelper::IsCombStraight(_listCards);
        case HandCardType::None:
        case HandCardType::SixOfAPair:
        case HandCardType::Combine:
            return false;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

std::string HandType::ToString() const {
    std::string text = "Type: ";
    text += NameOfHandCardType(_type);
    text += " Cards: ";
    text += CardHelper::PrintListCards(_listCards);
    return text;
}

}  // namespace krvo
